// The advertisement handler's local copies, the settings server and the brand document, the
// server being a real HTTP server on the loopback interface.

#include "game/ads/AdvertisementHandler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ads/AdInitializerState.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/PersistanceStoragePath.h"
#include "game/ads/ZUNTSettings.h"
#include "support/Httplib.h"

namespace gw {
namespace {

using namespace std::chrono_literals;
using E = AdvertisementEventType;
namespace fs = std::filesystem;

// This name has nothing that file name clean-up would change, so the tests can build paths from it
// directly.
const std::string Package = "com.test.diggers";
const std::string Brand = "TestBrand";

// A settings document whose events are named after `names`, one network each.
std::string DocWith(std::vector<std::string> names) {
  // Names go into the XML as they are, so they must need no escaping. An empty list gives
  // "<settings></settings>" and a newline, a document with no events.
  std::string text = "<settings>";
  for (const auto& n : names)
    text += "<Advertisement Name=\"" + n +
            "\"><SkipCount>0</SkipCount><AdvertisementType "
            "Name=\"Admob\"><Percentage>1</Percentage></AdvertisementType></Advertisement>";
  return text + "</settings>\n";
}

// The four documents hold different event names, so the events in force after a load tell which
// copy or reply they came from.
const std::string LocalDoc = DocWith({"GamePause"});
const std::string PackageDoc = DocWith({"GameComplete", "GameFail"});
const std::string DefaultDoc = DocWith({"GameStart"});
const std::string ShippedDoc = DocWith({"SelectionScene"});

// Keeps the order of the handler's list, so comparisons check document order as well as names.
std::vector<std::string> EventNames(const AdvertisementHandler& h) {
  std::vector<std::string> names;
  for (const auto& e : h.AdEvents) names.push_back(e.RawName);
  return names;
}

// Adds nothing to Behaviour. It gives the tests a component on which to start the handler's
// sequences.
class Host : public Behaviour {};

// How the loopback server answers one path; paths it has no route for are 404.
struct Route {
  enum Kind { Serve, Slow, Oversized, RedirectToFile } kind = Serve;
  std::string body;
};

// Answers run on the server's own threads. The routes are filled before the thread starts and not
// changed afterwards, so they need no lock; the two values that do change while it serves are
// atomic.
class SettingsServer {
 public:
  explicit SettingsServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
    // The pattern captures what follows the settings folder, and that is the key looked up in the
    // routes. Base() stops at "/ads", so the rest of the path has to come from the handler.
    server_.Get(R"(/ads/advertisement_settings/(.+))",
                [this](const httplib::Request& req, httplib::Response& res) {
                  auto it = routes_.find(req.matches[1]);
                  if (it == routes_.end()) {
                    res.status = 404;
                    return;
                  }
                  Answer(it->second, res);
                });
    // One request per connection: a connection kept open by the client would hold up stop().
    server_.set_keep_alive_max_count(1);
    // The system picks a free port. Binding happens before the thread starts, so the port is known
    // by the time Base() is called, and the wait below keeps the constructor from returning before
    // the server is listening.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~SettingsServer() {
    // This must come first: a slow route loops until the flag is set, and stopping and joining
    // would otherwise wait on that handler for good. The join then ends the thread before the
    // members it uses are destroyed.
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ads"; }
  // True while a slow route holds a request unanswered.
  bool Holding() const { return holding_ > 0; }

 private:
  void Answer(const Route& route, httplib::Response& res) {
    switch (route.kind) {
      case Route::Serve:
        res.set_content(route.body, "text/xml");
        break;
      case Route::Slow:
        // Counted on the server's thread and read from the test's thread through Holding(), hence
        // the atomic.
        ++holding_;
        while (!stopping_) std::this_thread::sleep_for(2ms);
        --holding_;
        // By now the client should have given up. The body is still a valid document with a
        // different event, so a late reply that was applied by mistake would show up as GameStart.
        res.set_content(DefaultDoc, "text/xml");
        break;
      case Route::Oversized:
        // No length announced: the client must count the bytes itself.
        res.set_chunked_content_provider("text/xml", [](size_t offset, httplib::DataSink& sink) {
          // Sends 16 KiB pieces, the first opening with '<' so the body starts like XML. A failed
          // write means the client has hung up and ends the reply; otherwise it finishes once the
          // offset passes four times the limit, so a client that reads on does not keep the server
          // sending forever.
          const std::string chunk(16 * 1024, offset == 0 ? '<' : 'x');
          if (!sink.write(chunk.data(), chunk.size())) return false;
          if (offset > 4 * AdsXmlDocument::MaxBytes) sink.done();
          return true;
        });
        break;
      case Route::RedirectToFile:
        res.set_redirect("file:///etc/passwd");
        break;
    }
  }

  std::map<std::string, Route> routes_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> holding_ = 0;
  std::atomic<bool> stopping_ = false;
};

class AdvertisementHandlerTest : public AdsFixture {
 protected:
  // Keeps a proxy set in the environment from taking the requests meant for the loopback server.
  // The 1 overwrites an existing value.
  AdvertisementHandlerTest() { setenv("NO_PROXY", "127.0.0.1", 1); }

  fs::path PersistentFile() const { return dir_ / "data" / (Package + ".xml"); }
  fs::path ShippedFile() const {
    return dir_ / "assets" / "settings" / "ZUNTAds" / "ManualXML" / (Package + ".xml");
  }

  // Call this after Relaunch() and before the first GetInstance(), because the local load has
  // already happened when GetInstance() returns and it needs the package name to find its files.
  void Configure(const std::string& server) {
    ZUNTSettings::SetANDROID_PACKAGE(Package);
    ZUNTSettings& s = ZUNTSettings::Get();
    s.Brand.BrandName = Brand;
    s.SETTINGS_SERVER_URL = server;
  }

  // Plays frames, as the game loop would, until `done` or 20 s of real time.
  int PlayUntil(const std::function<bool()>& done, const SettingsServer* server = nullptr) {
    // Stays 0 if the condition already holds on entry. The deadline turns a download that hangs
    // into a test failure instead of a stuck run.
    int frames = 0;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      run_->Frame();
      ++frames;
      if (server && server->Holding()) ++framesWhileHeld_;
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(done()) << "never finished";
    return frames;
  }

  // The world owns the object, so the reference must not be used after Relaunch() has destroyed
  // that run.
  Host& MakeHost() {
    return run_->GetWorld().CreateGameObject("AdInitializer").AddComponent<Host>();
  }

  // Adds up over calls to PlayUntil(), so a test that looks at it sets it back to 0 first.
  int framesWhileHeld_ = 0;
};

TEST_F(AdvertisementHandlerTest, LocalLoadUsesTheFirstUsableCopy) {
  const struct {
    const char* name;
    // No value means the file is not there, which differs from a file whose content is refused.
    std::optional<std::string> persistent, shipped;
    std::vector<std::string> events;
    std::string persistentAfter;
    // Null means the load must log nothing.
    const char* logged;
  } cases[] = {
      {"the persistent copy", LocalDoc, ShippedDoc, {"GamePause"}, LocalDoc, nullptr},
      {"the shipped copy, kept as the persistent copy",
       std::nullopt,
       ShippedDoc,
       {"SelectionScene"},
       ShippedDoc,
       nullptr},
      {"a refused persistent copy gives way to the shipped copy",
       "<settings><Advertisement",
       ShippedDoc,
       {"SelectionScene"},
       ShippedDoc,
       "The ad settings persistent copy "},
      {"no copy: an empty document now, the built-in text saved for the next start",
       std::nullopt,
       std::nullopt,
       {},
       AdvertisementHandler::GetFileXMLData(),
       nullptr},
      {"a refused shipped copy counts as none",
       std::nullopt,
       DocWith({}) + "<x/>",
       {},
       AdvertisementHandler::GetFileXMLData(),
       "The ad settings shipped copy "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading can itself write the persistent copy, so without this a case would start from the
    // file its predecessor saved.
    fs::remove_all(dir_ / "data");
    fs::remove_all(dir_ / "assets");
    if (c.persistent) WriteFile(PersistentFile(), *c.persistent);
    if (c.shipped) WriteFile(ShippedFile(), *c.shipped);
    Relaunch();
    // The sink is shared by successive runs. Clearing it after the relaunch leaves just what the
    // handler's load logs.
    log_->Clear();
    Configure("");
    AdvertisementHandler& h = AdvertisementHandler::GetInstance();
    EXPECT_EQ(EventNames(h), c.events);
    EXPECT_EQ(ReadFile(PersistentFile()), c.persistentAfter);
    EXPECT_EQ(h.PersistanceStoragePath, (dir_ / "data").string());
    EXPECT_EQ(h.GetAdSettingsPersistanceSotorageLocalFilePath(), PersistentFile().string());
    EXPECT_EQ(h.GetAdSettingsAssetsFilePath(), ShippedFile().string());
    if (c.logged) {
      EXPECT_TRUE(log_->Contains(c.logged));
    } else {
      // The message is built only when the check fails, which means there is a first entry to
      // show.
      EXPECT_TRUE(log_->Entries().empty()) << log_->Entries()[0].text;
    }
  }
  // The built-in text saved by the last case is this start's document.
  Relaunch();
  // The directories are not wiped here, unlike in the loop, since the file left by the last case
  // is what this start has to read.
  Configure("");
  EXPECT_EQ(
      EventNames(AdvertisementHandler::GetInstance()),
      (std::vector<std::string>{"GameComplete", "GameFail", "PlayButtonPress", "GameplayHome"}));
}

TEST_F(AdvertisementHandlerTest, APipeInPlaceOfThePersistentCopyIsPassedOverNotWaitedOn) {
  fs::create_directories(PersistentFile().parent_path());
  // No process opens the other end, so a plain blocking open for reading would not return.
  ASSERT_EQ(mkfifo(PersistentFile().c_str(), 0600), 0);
  WriteFile(ShippedFile(), ShippedDoc);
  Relaunch();
  log_->Clear();
  Configure("");  // opening the pipe to read it would wait for a writer forever
  EXPECT_EQ(EventNames(AdvertisementHandler::GetInstance()),
            (std::vector<std::string>{"SelectionScene"}));
  EXPECT_TRUE(log_->Contains("was not used: it is not a regular file")) << log_->Entries()[0].text;
  // The shipped text has taken the pipe's place at that path, so the next start finds an ordinary
  // file.
  EXPECT_TRUE(fs::is_regular_file(PersistentFile()));
  EXPECT_EQ(ReadFile(PersistentFile()), ShippedDoc);
}

TEST_F(AdvertisementHandlerTest, ServerLoadAppliesThenKeepsTheReplyThenSignals) {
  const std::string pkgFile = Package + ".xml";
  const std::string defaultFile = "Default_" + Brand + ".xml";
  const struct {
    const char* name;
    std::map<std::string, Route> routes;
    std::vector<std::string> events;  // in force at the end
    std::string persistent;           // the persistent copy at the end
    bool retrievalError;
  } cases[] = {
      {"package file served",
       {{pkgFile, {Route::Serve, PackageDoc}}, {defaultFile, {Route::Serve, DefaultDoc}}},
       {"GameComplete", "GameFail"},
       PackageDoc,
       false},
      {"package file missing, Default_ file served",
       {{defaultFile, {Route::Serve, DefaultDoc}}},
       {"GameStart"},
       DefaultDoc,
       false},
      {"both missing", {}, {"GamePause"}, LocalDoc, true},
      {"slow server past the timeout",
       {{pkgFile, {Route::Slow, ""}}},
       {"GamePause"},
       LocalDoc,
       true},
      {"oversized reply",
       {{pkgFile, {Route::Oversized, ""}}, {defaultFile, {Route::Serve, DefaultDoc}}},
       {"GameStart"},
       DefaultDoc,
       false},
      {"redirect to a file: address",
       {{pkgFile, {Route::RedirectToFile, ""}}},
       {"GamePause"},
       LocalDoc,
       true},
      {"a reply that is not well-formed is not kept",
       {{pkgFile, {Route::Serve, "<settings><Advertisement"}},
        {defaultFile, {Route::Serve, DefaultDoc}}},
       {"GameStart"},
       DefaultDoc,
       false},
      {"a reply of the wrong shape is not kept",
       {{pkgFile, {Route::Serve, "<s><Advertisement Name=\"GameFail\"/></s>"}}},
       {"GamePause"},
       LocalDoc,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsServer server(c.routes);
    Relaunch();
    // Written after the relaunch but before GetInstance(), which is when the local copy is read.
    // It also replaces what the case before left there.
    WriteFile(PersistentFile(), LocalDoc);
    Configure(server.Base());
    AdvertisementHandler& h = AdvertisementHandler::GetInstance();
    // Short limits let the slow case fail well inside the 20 s that PlayUntil() allows. There the
    // package request runs out of time and the Default_ file is a 404, so the local document stays
    // in force.
    h.DownloadOptions.connectTimeoutMs = 1000;
    h.DownloadOptions.totalTimeoutMs = 1500;
    // The later checks for GamePause mean "nothing was replaced" only if the local document was in
    // force beforehand.
    ASSERT_EQ(EventNames(h), std::vector<std::string>{"GamePause"});
    log_->Clear();

    // What the ad layer would see when it is told the load is over.
    int signals = 0;
    std::vector<std::string> eventsAtSignal;
    std::string persistentAtSignal;
    // Events and file are captured inside the callback, because checks made afterwards could not
    // tell whether the reply was applied and saved before the signal or after it.
    AdInitializerState::Get().AdFileDidLoaded = [&] {
      ++signals;
      eventsAtSignal = EventNames(h);
      persistentAtSignal = ReadFile(PersistentFile());
    };
    framesWhileHeld_ = 0;
    MakeHost().StartSequence(h.LoadAdvertisementSettingsOnline());
    const int frames = PlayUntil([&] { return signals > 0; }, &server);
    // Gives a second, unwanted signal time to arrive before the count is checked.
    run_->Frames(3);

    EXPECT_EQ(signals, 1);
    EXPECT_EQ(EventNames(h), c.events);
    EXPECT_EQ(eventsAtSignal, c.events);
    EXPECT_EQ(persistentAtSignal, c.persistent);
    EXPECT_EQ(ReadFile(PersistentFile()), c.persistent);
    // One line stands for the whole load, not for each request: with both files missing, two
    // requests fail and one line is logged. A package file that fails is not reported this way
    // when the Default_ file succeeds.
    EXPECT_EQ(log_->Count("Error Retrieving Server Ads File"), c.retrievalError ? 1 : 0);
    // The downloads ran across frames: the loop was never held up by them.
    EXPECT_GT(frames, 1);
    if (c.routes.count(pkgFile) && c.routes.at(pkgFile).kind == Route::Slow) {
      EXPECT_GT(framesWhileHeld_, 0);
    }
  }
}

TEST_F(AdvertisementHandlerTest, NoServerSetGoesStraightToTheSignal) {
  Configure("");
  int signals = 0;
  AdInitializerState::Get().AdFileDidLoaded = [&] { ++signals; };
  AdvertisementHandler& h = AdvertisementHandler::GetInstance();
  MakeHost().StartSequence(h.LoadAdvertisementSettingsOnline());
  // One frame is enough because there is no download to wait for. The signal still comes although
  // the load failed, so whoever waits for it is not left hanging.
  run_->Frame();
  EXPECT_EQ(signals, 1);
  EXPECT_EQ(log_->Count("Error Retrieving Server Ads File"), 1);
}

TEST_F(AdvertisementHandlerTest, BrandLoadSetsTheSelectedBrandThenStartsTheNetworks) {
  // Acme stands second in the list, has FB_URL twice and appears again in a second Brands list.
  // The expected result shows that the name is matched, the first FB_URL wins and the second list
  // changes nothing.
  const std::string brands =
      "<root><Brands><Brand Name=\"Other\"><FB_URL Value=\"fb://other\"/></Brand>"
      "<Brand Name=\"Acme\"><MoreAppURL_Android Value=\"market://acme\"/>"
      "<FB_URL Value=\"https://fb/acme\"/><FB_URL Value=\"ignored\"/>"
      "<AppLovinAppID Value=\"lovin\"/></Brand></Brands>"
      "<Brands><Brand Name=\"Acme\"><FB_URL Value=\"second list\"/></Brand></Brands></root>";
  // The empty fields are those for which the document has no element; they end up empty and do not
  // keep the built-in brand's values.
  const ApplicationBrand acme{"Acme", "market://acme", "", "https://fb/acme", "", "", "lovin"};
  const struct {
    const char* name;
    std::map<std::string, Route> routes;
    std::string brandName;
    bool applied;
    const char* logged;
  } cases[] = {
      {"matching brand",
       {{"ApplicationBrands.xml", {Route::Serve, brands}}},
       "Acme",
       true,
       nullptr},
      {"no such brand",
       {{"ApplicationBrands.xml", {Route::Serve, brands}}},
       "Nobody",
       false,
       "has no brand \"Nobody\""},
      {"brand document missing", {}, "Acme", false, "Error Reading Brand File Online"},
      {"brand document refused",
       {{"ApplicationBrands.xml", {Route::Serve, "<Brands>"}}},
       "Acme",
       false,
       "The brand document was refused: it is not well-formed XML"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsServer server(c.routes);
    Relaunch();
    Configure(server.Base());
    // Taken as a copy before the load, since a matching brand replaces the one in the settings.
    const ApplicationBrand builtIn = ZUNTSettings::getBrand();
    int started = 0;
    AdInitializerState::Get().InitializeAndLoadAllAds = [&] { ++started; };
    MakeHost().StartSequence(AdvertisementHandler::GetInstance().GetBrandDetailOnline(c.brandName));
    PlayUntil([&] { return started > 0; });
    // Holds for the failing cases too: a missing, refused or unmatched brand document must not
    // keep the networks from starting.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ZUNTSettings::getBrand(), c.applied ? acme : builtIn);
    EXPECT_EQ(AdInitializerState::Get().SelectedBrand, c.applied ? acme : ApplicationBrand());
    if (c.logged) {
      EXPECT_TRUE(log_->Contains(c.logged));
    }
  }
}

TEST_F(AdvertisementHandlerTest, DrawGoesThroughTheHookAndMissingEventsAreLogged) {
  Configure("");
  AdvertisementHandler& h = AdvertisementHandler::GetInstance();
  ASSERT_TRUE(h.LoadAdsSettingsFromXMLDocument(
      AdvertisementHandler::ReadFileFromXMLData(DocWith({"GameComplete"}))));
  // The event exists but no draw hook is set yet, so there is nothing to choose a network and the
  // answer is NONE.
  EXPECT_EQ(h.GetAdTypeToShowAtAdEvent(E::GameComplete), AdvertisementType::NONE);
  // Picks the first network of the event it is handed, which DocWith() makes Admob.
  AdInitializerState::Get().DrawAdType = [](AdvertisementEvent& e) {
    return e.Advertisements.front().Type;
  };
  EXPECT_EQ(h.GetAdTypeToShowAtAdEvent(E::GameComplete), AdvertisementType::Admob);
  log_->Clear();
  // The hook is still set here, so NONE comes from the event being absent from the document.
  EXPECT_EQ(h.GetAdTypeToShowAtAdEvent(E::GamePause), AdvertisementType::NONE);
  EXPECT_EQ(log_->Count("No Ad Event With Type GamePause Added. Please Ad One(If Required)"), 1);
  EXPECT_FALSE(h.TestExistanceIconAdAtAdEvent(E::GamePause));
}

TEST_F(AdvertisementHandlerTest, PackageNameNamesOneFileInsideTheDirectories) {
  ZUNTSettings::SetANDROID_PACKAGE("../../etc/cron.d/evil pkg");
  AdvertisementHandler& h = AdvertisementHandler::GetInstance();
  // Slashes and the space become underscores and the leading dots are dropped, while inner dots
  // stay: "../../etc" turns into "_.._etc". With no separator left, the result is a single name
  // inside the data directory.
  EXPECT_EQ(h.GetAdSettingsPersistanceSotorageLocalFilePath(),
            (dir_ / "data" / "_.._etc_cron.d_evil_pkg.xml").string());
  // With no copy to load, the handler saves its built-in text, which shows that the cleaned name
  // is used for writing as well.
  EXPECT_TRUE(fs::exists(dir_ / "data" / "_.._etc_cron.d_evil_pkg.xml"));
  EXPECT_EQ(h.GetAdSettingsAssetsFilePath(),
            (dir_ / "assets" / "settings" / "ZUNTAds" / "ManualXML" / "_.._etc_cron.d_evil_pkg.xml")
                .string());
  // Names with nothing left after the leading dots go become "unnamed". Replacement works on
  // bytes: each accented letter in the last entry is two bytes in UTF-8 and gives two underscores.
  const struct {
    const char* in;
    const char* out;
  } names[] = {{"com.a.b", "com.a.b"}, {"", "unnamed"},       {"..", "unnamed"},
               {"a/b\\c", "a_b_c"},    {".hidden", "hidden"}, {"\xc3\xa9t\xc3\xa9", "__t__"}};
  for (const auto& n : names)
    EXPECT_EQ(AdvertisementHandler::SafeFileComponent(n.in), n.out) << n.in;
  // Long names are cut to 128 characters.
  EXPECT_EQ(AdvertisementHandler::SafeFileComponent(std::string(300, 'a')), std::string(128, 'a'));
}

TEST_F(AdvertisementHandlerTest, WithoutAPersistentDirectoryNothingIsWritten) {
  // Undoes the fixture's setting, and must come before GetInstance(), whose load would otherwise
  // save a file there.
  run_->Get<Files>().SetPersistentDataPath({});
  AdvertisementHandler& h = AdvertisementHandler::GetInstance();
  EXPECT_TRUE(h.AdEvents.empty());
  EXPECT_EQ(h.GetAdSettingsPersistanceSotorageLocalFilePath(), "");
  EXPECT_FALSE(h.ReplaceLocalXMLFileWithFileData("<a/>"));
  EXPECT_TRUE(log_->Contains("No persistent data directory is set"));
}

TEST_F(AdvertisementHandlerTest, PersistanceStoragePathTakesTheDirectoryWhenItsSceneStarts) {
  auto& component =
      run_->GetWorld().CreateGameObject("Path").AddComponent<PersistanceStoragePath>();
  // Adding the component does not fill the path; it is set during the first frame, as the check
  // after it shows.
  EXPECT_EQ(component.PPath, "");
  run_->Frame();
  EXPECT_EQ(component.PPath, (dir_ / "data").string());
}

}  // namespace
}  // namespace gw
