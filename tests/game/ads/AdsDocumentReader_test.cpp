// Reading and applying advertisement settings documents: the model they produce, the documents
// that are refused, and the built-in document.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ads/AdInitializerState.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/AdvertisementHandler.h"
#include "game/ads/ZUNTSettings.h"

namespace gw {
namespace {

using T = AdvertisementType;
using E = AdvertisementEventType;

// The opening tag is 20 characters long, so the first element of the body begins at byte 21,
// counted from 1. The messages expected for refused documents rely on this.
std::string Doc(const std::string& body) {
  return "<Vortelquads_SERVER>" + body + "</Vortelquads_SERVER>";
}

// Passing an empty string for the skip count leaves the element out altogether, which differs from
// a count of 0. The name is inserted without escaping, so a test can put an entity such as
// "&boom;" into it.
std::string Event(const std::string& name, const std::string& entries,
                  const std::string& skip = "<SkipCount>0</SkipCount>") {
  return "<Advertisement Name=\"" + name + "\">" + skip + entries + "</Advertisement>";
}

// The percentage is text, not a number, so that a test can also pass "half", "-5" or a value too
// large for an int.
std::string Entry(const std::string& type, const std::string& percentage) {
  return "<AdvertisementType Name=\"" + type + "\"><Percentage>" + percentage +
         "</Percentage></AdvertisementType>";
}

// Reduces an event to its types in document order, so that one comparison covers number, order and
// mapping.
std::vector<T> TypesOf(const AdvertisementEvent& e) {
  std::vector<T> types;
  for (const auto& info : e.Advertisements) types.push_back(info.Type);
  return types;
}

// Gives each document a first start to be applied to, since what an earlier one left in the
// settings or on disk could otherwise hide a missing step.
class AdsDocumentTest : public AdsFixture {
 protected:
  AdvertisementHandler& Handler() { return AdvertisementHandler::GetInstance(); }
  // A first start: no copies on disk, a fresh run.
  void Fresh() {
    // The directory goes before the relaunch, so that the new run starts without it. A directory
    // that does not exist is no error.
    std::filesystem::remove_all(dir_ / "data");
    Relaunch();
  }
  // Reads the text and applies the result in one step. False means the document was refused.
  bool Load(const std::string& text) {
    return Handler().LoadAdsSettingsFromXMLDocument(
        AdvertisementHandler::ReadFileFromXMLData(text));
  }
};

// What a check may look at. The checks are lambdas without captures, so they reach the fixture's
// objects only through these references, which are good for one case because the next one
// relaunches.
struct Applied {
  AdvertisementHandler& handler;
  AdInitializerState& state;
  ZUNTSettings& settings;
  CaptureSink& log;
};

// Each case loads one document on a fresh start and then runs its check. An ASSERT inside a check
// ends only that check; the loop goes on with the next case.
TEST_F(AdsDocumentTest, DocumentsProduceTheModel) {
  const struct {
    const char* name;
    std::string text;
    std::function<void(Applied&)> check;
  } cases[] = {
      {"weights need not add up to 100",
       Doc(Event("GameComplete", Entry("UnityAd", "30") + Entry("Admob", "10"))),
       [](Applied& a) {
         const AdvertisementEvent* e = a.handler.GetAdvertisementEventWithType(E::GameComplete);
         // The lookup gives null for an event that is not there, so this guards the uses of the
         // pointer below.
         ASSERT_NE(e, nullptr);
         ASSERT_EQ(e->Advertisements.size(), 2u);
         // Ranges follow each other without a gap: one ends where the next begins. Weights 30 and
         // 10 end at 40, and the draw runs over 40 instead of 100.
         EXPECT_EQ(e->Advertisements[0].RandomRangeStart, 0);
         EXPECT_EQ(e->Advertisements[0].RandomRangeEnd, 30);
         EXPECT_EQ(e->Advertisements[1].RandomRangeStart, 30);
         EXPECT_EQ(e->Advertisements[1].RandomRangeEnd, 40);
         EXPECT_EQ(e->MaximumPercentage, 40);
       }},
      {"event and network names in any letter case; unknown names",
       Doc(Event("GAMECOMPLETE", Entry("UNITYAD", "1") + Entry("iconAD", "1") +
                                     Entry("NewNetwork", "1") + Entry("none", "1")) +
           Event("gamefail", Entry("vUnGlE", "1")) + Event("Halftime", Entry("Admob", "1"))),
       [](Applied& a) {
         const AdvertisementEvent* e = a.handler.GetAdvertisementEventWithType(E::GameComplete);
         ASSERT_NE(e, nullptr);
         EXPECT_EQ(e->RawName, "GAMECOMPLETE");
         // A network name that is not known becomes Admob and keeps its place and weight, while
         // "none" is a known name and becomes NONE.
         EXPECT_EQ(TypesOf(*e), (std::vector<T>{T::UnityAd, T::IconAd, T::Admob, T::NONE}));
         // The name as written is kept beside the type, so it can still be seen that this Admob
         // entry stood for something else.
         EXPECT_EQ(e->Advertisements[2].RawType, "NewNetwork");
         EXPECT_TRUE(a.handler.TestExistanceIconAdAtAdEvent(E::GameComplete));
         EXPECT_FALSE(a.handler.TestExistanceIconAdAtAdEvent(E::GameFail));
         ASSERT_NE(a.handler.GetAdvertisementEventWithType(E::GameFail), nullptr);
         // An event with an unknown name is not dropped: it stays third, in document order, with
         // the type Default.
         EXPECT_EQ(a.handler.AdEvents[2].DefinedName, E::Default);
       }},
      {"a comment in a failure stack takes a place",
       Doc(Event("GameFail", Entry("Admob", "1")) +
           "<FailureStack><!-- fallbacks --><AdvertisementType Name=\"applovin\"/>"
           "<AdvertisementType Name=\"Chartboost\"/></FailureStack>"),
       [](Applied& a) {
         // The stack gets as many places as the element has child nodes, three here with the
         // comment. The two networks fill the first places and the one left over stays NONE at the
         // end. When ads fail, a NONE entry ends the fallback, so a comment changes how far it
         // goes.
         EXPECT_EQ(a.handler.FailureStack, (std::vector<T>{T::AppLovin, T::Chartboost, T::NONE}));
       }},
      {"failure stacks anywhere add up; none gives the default stack",
       Doc("<A><FailureStack><AdvertisementType Name=\"UnityAd\"/></FailureStack></A>"
           "<FailureStack><AdvertisementType Name=\"Admob\"/></FailureStack>"),
       [](Applied& a) {
         // Elements at different depths are joined in document order.
         EXPECT_EQ(a.handler.FailureStack, (std::vector<T>{T::UnityAd, T::Admob}));
         // Loads a second document without a stack, to show that the two entries just read are not
         // kept and the default stack takes their place.
         ASSERT_TRUE(a.handler.LoadAdsSettingsFromXMLDocument(
             AdvertisementHandler::ReadFileFromXMLData(Doc(""))));
         EXPECT_EQ(a.handler.FailureStack,
                   (std::vector<T>{T::Vungle, T::UnityAd, T::AppLovin, T::AdColony, T::Admob}));
       }},
      {"an id section naming only the banner clears the interstitial",
       Doc("<AdvertisementIDs><AdvertisementID Name=\"Admob\">"
           "<AdvertisementIDName Name=\"AdmobAppID\"><Value>app</Value></AdvertisementIDName>"
           "<AdvertisementIDName Name=\"AdmobAdUnitBannerID\"><Value>banner-7</Value>"
           "</AdvertisementIDName></AdvertisementID>"
           "<AdvertisementID Name=\"Flurry\"><AdvertisementIDName Name=\"FlurryAPI\">"
           "<Value> key </Value></AdvertisementIDName></AdvertisementID></AdvertisementIDs>"),
       [](Applied& a) {
         EXPECT_EQ(a.settings.ADMOB_BANNER_ID_ANDROID, "banner-7");
         // A section that is present sets all the ids of its network, and those it does not name
         // become empty. A document that changes only the banner therefore has to repeat the
         // interstitial id.
         EXPECT_EQ(a.settings.ADMOB_INTERSTITIAL_ID_ANDROID, "");
         // Ids are taken as written, spaces included, whereas numbers such as a SkipCount of " 4 "
         // are trimmed.
         EXPECT_EQ(a.settings.FLURRY_API_ANDROID, " key ");
         // Sections that are absent keep the built-in ids.
         EXPECT_EQ(a.settings.UNITY_ADS_GAME_ID_ANDROID, ZUNTSettings().UNITY_ADS_GAME_ID_ANDROID);
         EXPECT_EQ(a.settings.VUNGLE_APP_ID_ANDROID, ZUNTSettings().VUNGLE_APP_ID_ANDROID);
       }},
      {"every network id section",
       Doc("<AdvertisementIDs>"
           "<AdvertisementID Name=\"UnityAd\"><AdvertisementIDName Name=\"UnityAds\"><Value>u"
           "</Value></AdvertisementIDName></AdvertisementID>"
           "<AdvertisementID Name=\"Chartboost\"><AdvertisementIDName Name=\"AppID\"><Value>c1"
           "</Value></AdvertisementIDName><AdvertisementIDName Name=\"AppSignature\"><Value>c2"
           "</Value></AdvertisementIDName></AdvertisementID>"
           "<AdvertisementID Name=\"AdColony\"><AdvertisementIDName Name=\"AdColonyAppID\">"
           "<Value>a1</Value></AdvertisementIDName><AdvertisementIDName "
           "Name=\"AdColonyAppZoneID\"><Value>a2</Value></AdvertisementIDName></AdvertisementID>"
           "<AdvertisementID Name=\"Vungle\"><AdvertisementIDName Name=\"VungleAppIDs\"><Value>v1"
           "</Value></AdvertisementIDName></AdvertisementID></AdvertisementIDs>"),
       [](Applied& a) {
         // Each network uses its own names for its ids, and a misspelt one would show up here as
         // an empty value.
         EXPECT_EQ(a.settings.UNITY_ADS_GAME_ID_ANDROID, "u");
         EXPECT_EQ(a.settings.CHARTBOOST_APP_ID, "c1");
         EXPECT_EQ(a.settings.CHARTBOOST_APP_SIGNATURE, "c2");
         EXPECT_EQ(a.settings.ADCOLONY_APP_ID_ANDROID, "a1");
         EXPECT_EQ(a.settings.ADCOLONY_ZONE_ID_ANDROID, "a2");
         EXPECT_EQ(a.settings.VUNGLE_APP_ID_ANDROID, "v1");
         // The Vungle section names only the app id, so the placement id is emptied, by the same
         // rule as for Admob's interstitial.
         EXPECT_EQ(a.settings.VUNGLE_PLACEMENT_ID_ANDROID, "");
         // There is no Admob section in this document, so its ids are not touched.
         EXPECT_EQ(a.settings.ADMOB_BANNER_ID_ANDROID, ZUNTSettings().ADMOB_BANNER_ID_ANDROID);
       }},
      {"two information dialogs: the last one is used",
       Doc("<InformationDialogue><Text>first</Text><Heading>One</Heading>"
           "<InformationVersion>1</InformationVersion></InformationDialogue>"
           "<InformationDialogue><Text>second</Text><Heading>Two</Heading>"
           "<InformationVersion>2.5</InformationVersion></InformationDialogue>"),
       [](Applied& a) {
         // Text, heading and version all come from the second dialog, with nothing left over from
         // the first.
         EXPECT_TRUE(a.state.ShouldShowInformationDialogue);
         EXPECT_EQ(a.state.InformationDialogueText, "second");
         EXPECT_EQ(a.state.InformationDialogueHeading, "Two");
         EXPECT_FLOAT_EQ(a.state.InformationDialogueVersion, 2.5f);
         // For a dialog the document does not contain, the flag is off and the text reads "?".
         EXPECT_FALSE(a.state.ShouldShowUpdateDialogue);
         EXPECT_EQ(a.state.UpdateDialogueText, "?");
         EXPECT_FALSE(a.state.ShouldShowPrivacyDialogue);
         EXPECT_EQ(a.state.PrivacyDialogueText, "?");
       }},
      {"update dialog only with a LiveVersion; privacy dialog",
       Doc("<UpdateVersionDialogue><SkipCount>3</SkipCount><Text>new</Text>"
           "<LiveVersion Value=\"1.7\"/></UpdateVersionDialogue>"
           "<UpdateVersionDialogue><Text>no version</Text></UpdateVersionDialogue>"
           "<PrivacyDialogue><Text>We keep &lt;nothing&gt;</Text>"
           "<PrivacyURL>https://example.org/privacy</PrivacyURL></PrivacyDialogue>"),
       [](Applied& a) {
         // The second update element has no LiveVersion and is passed over whole: it neither turns
         // the flag off nor replaces the text "new" of the first.
         EXPECT_TRUE(a.state.ShouldShowUpdateDialogue);
         EXPECT_EQ(a.state.UpdateDialogueSkipCount, 3);
         EXPECT_EQ(a.state.UpdateDialogueText, "new");
         EXPECT_FLOAT_EQ(a.state.UpdateDialogueVersion, 1.7f);
         EXPECT_TRUE(a.state.ShouldShowPrivacyDialogue);
         // The entities predefined by XML are decoded, unlike those a document makes up itself.
         EXPECT_EQ(a.state.PrivacyDialogueText, "We keep <nothing>");
         EXPECT_EQ(a.state.PrivacyDialogueURL, "https://example.org/privacy");
       }},
      {"a missing or malformed SkipCount is 0 and logged",
       Doc(Event("GameFail", Entry("Admob", "1"), "") +
           Event("GamePause", Entry("Admob", "1"), "<SkipCount>two</SkipCount>") +
           Event("GameplayHome", Entry("Admob", "1"), "<SkipCount> 4 </SkipCount>")),
       [](Applied& a) {
         // A missing or unreadable skip count falls back to 0 and the document still applies. A
         // Percentage is treated more strictly: if it is missing or not a number, the whole
         // document is refused.
         EXPECT_EQ(a.handler.AdEvents[0].SkipCount, 0);
         EXPECT_EQ(a.handler.AdEvents[1].SkipCount, 0);
         EXPECT_EQ(a.handler.AdEvents[2].SkipCount, 4);
         // The text stops before the byte number, so the check does not depend on how long the
         // parts in front are.
         EXPECT_TRUE(a.log.Contains("Advertisement \"GameFail\" (event 1, at byte"));
         EXPECT_TRUE(a.log.Contains("has no SkipCount; using 0"));
         EXPECT_TRUE(a.log.Contains("SkipCount \"two\" is not a whole number; using 0"));
       }},
      {"brand name, ad show delay and icons",
       Doc("<ApplicationBrandName Value=\"Acme\"/><ApplicationBrandName Value=\"Other\"/>"
           "<AdShowDelay Value=\"42.5\"/>"
           "<AdvertisementIcons><DelayPerAd Value=\"7\"/><Icons>"
           "<One><Icon Value=\"http://i/1.png\"/><PlayStoreURL Value=\"market://1\"/></One>"
           "<!-- not an icon --><Two><PlayStoreURL Value=\"market://2\"/></Two>"
           "</Icons></AdvertisementIcons>"
           "<AdvertisementIcons><DelayPerAd Value=\"99\"/></AdvertisementIcons>"),
       [](Applied& a) {
         // Here the first element wins, the opposite of the information dialogs, where the last
         // one does.
         EXPECT_EQ(a.handler.ApplicationBrandNameSTR, "Acme");
         EXPECT_FLOAT_EQ(a.settings.AD_SHOW_DELAY, 42.5f);
         // Taken from the first AdvertisementIcons element; the 99 in the second has no effect.
         EXPECT_FLOAT_EQ(a.state.DelayPerIconAd, 7.0f);
         // The comment between the icons takes no place here, unlike in a failure stack. An icon
         // without an image address is kept with an empty one, so its store link is not lost.
         EXPECT_EQ(a.state.Icons,
                   (std::vector<IconAd>{{"http://i/1.png", "market://1"}, {"", "market://2"}}));
       }},
      {"an empty AdShowDelay keeps the delay", Doc("<AdShowDelay Value=\"\"/>"),
       [](Applied& a) {
         EXPECT_FLOAT_EQ(a.settings.AD_SHOW_DELAY, 60.0f);
         // An empty value counts as not given, so it is not worth a message. Entries()[0] is
         // evaluated only when the check fails, which means there is at least one entry.
         EXPECT_TRUE(a.log.Entries().empty()) << a.log.Entries()[0].text;
       }},
      {"a malformed AdShowDelay keeps the delay and is logged",
       Doc("<AdShowDelay Value=\"soon\"/>"),
       [](Applied& a) {
         // The delay from before the document stays, so a bad value cannot turn the gate off by
         // becoming 0.
         EXPECT_FLOAT_EQ(a.settings.AD_SHOW_DELAY, 60.0f);
         EXPECT_TRUE(a.log.Contains("AdShowDelay \"soon\" is not a number"));
       }},
      {"each document replaces the events, icons and failure stack of the one before",
       Doc("<AdvertisementIcons><Icons><I><Icon Value=\"i\"/></I></Icons></AdvertisementIcons>" +
           Event("MainMenuExitDialogue", Entry("Admob", "5") + Entry("Vungle", "5"),
                 "<SkipCount>3</SkipCount>") +
           Event("GamePause", Entry("Admob", "1")) +
           "<FailureStack><AdvertisementType Name=\"UnityAd\"/></FailureStack>"),
       [](Applied& a) {
         // The first document has two events, an icon, a skip count of 3 and a stack of its own;
         // the second has one event and nothing else, so whatever is not replaced shows up below.
         ASSERT_TRUE(
             a.handler.LoadAdsSettingsFromXMLDocument(AdvertisementHandler::ReadFileFromXMLData(
                 Doc(Event("GameFail", Entry("Chartboost", "7"), "")))));
         ASSERT_EQ(a.handler.AdEvents.size(), 1u);
         const AdvertisementEvent& e = a.handler.AdEvents[0];
         EXPECT_EQ(e.RawName, "GameFail");
         // The new event leaves its SkipCount out, so the result must be 0 and not the 3 of the
         // event that was first before.
         EXPECT_EQ(e.SkipCount, 0);
         EXPECT_EQ(TypesOf(e), std::vector<T>{T::Chartboost});
         EXPECT_EQ(e.MaximumPercentage, 7);
         EXPECT_TRUE(a.state.Icons.empty());
         // Back to the five default networks, although the first document had reduced the stack to
         // one.
         EXPECT_EQ(a.handler.FailureStack.size(), 5u);
       }},
      {"a negative Percentage counts as 0 and is logged; the rest applies",
       Doc("<ApplicationBrandName Value=\"Acme\"/>" +
           Event("GameFail", Entry("Admob", "-5") + Entry("Vungle", "3")) +
           Event("GamePause", Entry("Admob", "1"))),
       [](Applied& a) {
         ASSERT_EQ(a.handler.AdEvents.size(), 2u);
         const AdvertisementEvent& e = a.handler.AdEvents[0];
         // A negative number is readable and is raised to 0, while text such as "half" refuses the
         // document. The sum is 0 + 3 = 3, so the Admob range is empty and the draw can only give
         // Vungle.
         EXPECT_EQ(e.Advertisements[0].Percentage, 0);
         EXPECT_EQ(e.MaximumPercentage, 3);
         EXPECT_EQ(a.handler.ApplicationBrandNameSTR, "Acme");
         EXPECT_TRUE(a.log.Contains(
             "Percentage \"-5\" of AdvertisementType \"Admob\" is negative; using 0"));
       }},
      {"entities a document names are never expanded", Doc(Event("&boom;", Entry("Admob", "1"))),
       [](Applied& a) {
         ASSERT_EQ(a.handler.AdEvents.size(), 1u);
         // The reference stays in the name as plain text. As no event has that name, its type is
         // Default.
         EXPECT_EQ(a.handler.AdEvents[0].RawName, "&boom;");
         EXPECT_EQ(a.handler.AdEvents[0].DefinedName, E::Default);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Cleared after the start, because some checks require the log to be empty and must see only
    // what the document caused.
    log_->Clear();
    ASSERT_TRUE(Load(c.text));
    // Made after Fresh and Load, so that the references point at the objects of the current run.
    Applied a{Handler(), AdInitializerState::Get(), ZUNTSettings::Get(), *log_};
    c.check(a);
  }
}

// A document applies as a whole or not at all. A good one is loaded first, then one that must be
// refused, and each setting has to read as the good one left it.
TEST_F(AdsDocumentTest, RefusedDocumentsLeaveTheSettingsInForce) {
  // The values differ from the defaults: a brand, and a stack with one network instead of five. A
  // reset to the defaults would therefore be noticed just as well as a partial change.
  const std::string good =
      Doc("<ApplicationBrandName Value=\"Acme\"/>" + Event("GameComplete", Entry("Admob", "100")) +
          "<FailureStack><AdvertisementType Name=\"UnityAd\"/></FailureStack>");
  const struct {
    const char* name;
    std::string text;
    // A part of the expected message. The number cases sit at the edge of an int: 2147483648 is
    // one too many for a single weight, and 2147483647 + 1 is one too many for the sum, though
    // each weight alone is allowed. The oversized text is MaxBytes spaces plus 41 bytes of root
    // tags.
    const char* reason;
  } cases[] = {
      {"an AdvertisementType without Percentage",
       Doc(Event("GameFail", "<AdvertisementType Name=\"Admob\"/>")),
       "Advertisement \"GameFail\" (event 1, at byte 21): AdvertisementType \"Admob\" has no "
       "Percentage"},
      {"an Advertisement without entries", Doc(Event("GameFail", "")),
       "Advertisement \"GameFail\" (event 1, at byte 21) has no AdvertisementType"},
      {"a Percentage that is not a number", Doc(Event("GameFail", Entry("Admob", "half"))),
       "Percentage \"half\" of AdvertisementType \"Admob\" is not a whole number from 0 up"},
      {"a Percentage past 32 bits", Doc(Event("GameFail", Entry("Admob", "2147483648"))),
       "is not a whole number from 0 up"},
      {"weights adding up past 32 bits",
       Doc(Event("GameFail", Entry("Admob", "2147483647") + Entry("UnityAd", "1"))),
       "the weights add up to more than 2147483647"},
      {"not well-formed", "<Vortelquads_SERVER><Advertisement Name=\"GameFail\">",
       "it is not well-formed XML"},
      {"two root elements", Doc("") + Doc(""), "it is not well-formed XML (2 root elements)"},
      {"empty text", "", "it is not well-formed XML"},
      {"an internal entity declaration",
       "<!DOCTYPE r [<!ENTITY boom \"GameFail\">]>" + Doc(Event("&boom;", Entry("Admob", "100"))),
       "it has a document type declaration"},
      {"an external entity", "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>",
       "it has a document type declaration"},
      {"too large", Doc(std::string(AdsXmlDocument::MaxBytes, ' ')),
       "it is larger than 524288 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ASSERT_TRUE(Load(good));
    // Cleared after the good document, so that the messages found below come from the refused one.
    log_->Clear();
    EXPECT_FALSE(Load(c.text));
    // On failure the first log entry is printed; the test for an empty log keeps that from reading
    // past the end.
    EXPECT_TRUE(log_->Contains(c.reason))
        << (log_->Entries().empty() ? "" : log_->Entries()[0].text);
    EXPECT_TRUE(log_->Contains("; the settings in force stay"));
    AdvertisementHandler& h = Handler();
    ASSERT_EQ(h.AdEvents.size(), 1u);
    // The refused events are named GameFail or "&boom;", so finding only GameComplete shows that
    // nothing was added or replaced before the refusal.
    EXPECT_EQ(h.AdEvents[0].DefinedName, E::GameComplete);
    EXPECT_EQ(h.AdEvents[0].MaximumPercentage, 100);
    EXPECT_EQ(h.FailureStack, std::vector<T>{T::UnityAd});
    EXPECT_EQ(h.ApplicationBrandNameSTR, "Acme");
  }
}

// Fixes the exact text, including the space before the closing bracket of some tags, and then
// loads it like any other document to show that it is accepted.
TEST_F(AdsDocumentTest, BuiltInDocumentIsOneLineWithFourEvents) {
  EXPECT_EQ(AdvertisementHandler::GetFileXMLData(),
            "<Vortelquads_SERVER>"
            "<Advertisement Name=\"GameComplete\" ><SkipCount>0</SkipCount>"
            "<AdvertisementType Name=\"UnityAd\" ><Percentage>50</Percentage></AdvertisementType>"
            "<AdvertisementType Name=\"Admob\" ><Percentage>50</Percentage></AdvertisementType>"
            "</Advertisement><Advertisement Name=\"GameFail\" >"
            "<AdvertisementType Name=\"UnityAd\" ><Percentage>50</Percentage></AdvertisementType>"
            "<AdvertisementType Name=\"Admob\" ><Percentage>50</Percentage></AdvertisementType>"
            "</Advertisement><Advertisement Name=\"PlayButtonPress\" >"
            "<AdvertisementType Name=\"Chartboost\" ><Percentage>100</Percentage>"
            "</AdvertisementType></Advertisement><Advertisement Name=\"GameplayHome\" >"
            "<AdvertisementType Name=\"UnityAd\" ><Percentage>50</Percentage></AdvertisementType>"
            "<AdvertisementType Name=\"Admob\" ><Percentage>50</Percentage></AdvertisementType>"
            "</Advertisement></Vortelquads_SERVER>");
  ASSERT_TRUE(Load(AdvertisementHandler::GetFileXMLData()));
  const auto& events = Handler().AdEvents;
  ASSERT_EQ(events.size(), 4u);
  // Document order. The loop depends on the ASSERT above for there being four events to index.
  const E names[] = {E::GameComplete, E::GameFail, E::PlayButtonPress, E::GameplayHome};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(events[i].DefinedName, names[i]);
    // Only GameComplete states a SkipCount; the other three get 0 because the element is missing.
    EXPECT_EQ(events[i].SkipCount, 0);
    // 50 + 50 for the events with two networks, and a single 100 for PlayButtonPress.
    EXPECT_EQ(events[i].MaximumPercentage, 100);
  }
  EXPECT_EQ(TypesOf(events[2]), std::vector<T>{T::Chartboost});
  EXPECT_EQ(TypesOf(events[3]), (std::vector<T>{T::UnityAd, T::Admob}));
  // No other elements: the default failure stack, no brand, the delay as built in.
  EXPECT_EQ(Handler().FailureStack.size(), 5u);
  EXPECT_EQ(Handler().ApplicationBrandNameSTR, "");
}

}  // namespace
}  // namespace gw
