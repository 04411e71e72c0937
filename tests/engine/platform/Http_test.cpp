// The HTTP client against a real server on the loopback interface.

#include "engine/platform/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "support/Httplib.h"

namespace gw {
namespace {

using namespace std::chrono_literals;

const std::string SettingsXml = "<settings><ads enabled=\"1\"/></settings>\n";

// PNG signature followed by every byte value, NUL and 0xFF included.
std::string IconBytes() {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

// A settings server on 127.0.0.1 at a random port, serving from its own thread.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get("/settings.xml", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(SettingsXml, "text/xml");
    });
    server_.Get("/icon.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(IconBytes(), "image/png");
    });
    server_.Get("/broken",
                [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    // Answers only when the server shuts down.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      while (!stopping_) std::this_thread::sleep_for(5ms);
      res.set_content("late", "text/plain");
    });
    // n bytes with a Content-Length.
    server_.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 's'), "application/octet-stream");
    });
    // n bytes in chunks, no length announced.
    server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const size_t total = std::stoul(req.matches[1]);
      res.set_chunked_content_provider(
          "application/octet-stream", [total](size_t offset, httplib::DataSink& sink) {
            const std::string chunk(std::min<size_t>(4096, total - offset), 'c');
            if (!sink.write(chunk.data(), chunk.size())) return false;
            if (offset + chunk.size() == total) sink.done();
            return true;
          });
    });
    // /hop/3 -> /hop/2 -> /hop/1 -> /hop/0, which serves the XML.
    server_.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int left = std::stoi(req.matches[1]);
      if (left > 0) {
        res.set_redirect("/hop/" + std::to_string(left - 1));
      } else {
        res.set_content(SettingsXml, "text/xml");
      }
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    server_.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1:" + std::to_string(port_) + "/settings.xml");
    });

    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is a no-op until the accept loop runs.
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }

  ~LoopbackServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int Port() const { return port_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
};

// A port on 127.0.0.1 that nothing listens on.
int UnusedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

HttpOptions Quick() {
  HttpOptions options;
  options.connectTimeoutMs = 1000;
  options.totalTimeoutMs = 3000;
  return options;
}

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("NO_PROXY", "127.0.0.1", 1);  // a proxy from the environment would hide the server
    log_.AddSink(capture_);
    Log::SetCurrent(&log_);
  }
  void TearDown() override { Log::SetCurrent(nullptr); }

  // Polls the way a frame loop would until the request is done.
  const HttpResult& Finish(HttpRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
      http_->Poll();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(request.IsDone()) << "request never finished";
    return request.Result();
  }

  HttpResult Fetch(const std::string& path, HttpOptions options = Quick()) {
    last_ = http_->Get(server_.Url(path), options);
    return Finish(*last_);
  }

  Log log_;
  std::shared_ptr<CaptureSink> capture_ = std::make_shared<CaptureSink>();
  LoopbackServer server_;
  std::unique_ptr<Http> http_ = std::make_unique<Http>();  // destroyed before the server
  std::shared_ptr<HttpRequest> last_;
};

TEST_F(HttpTest, ServesDocumentsAndImagesByteForByte) {
  const struct {
    std::string path;
    std::string bytes;
  } cases[] = {{"/settings.xml", SettingsXml}, {"/icon.png", IconBytes()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpResult result = Fetch(c.path);
    EXPECT_EQ(result.status, HttpStatus::Ok);
    EXPECT_EQ(result.code, 200);
    EXPECT_EQ(result.body, c.bytes);
    EXPECT_EQ(last_->BytesReceived(), c.bytes.size());
    EXPECT_TRUE(result.error.empty());
  }
  EXPECT_EQ(http_->Active(), 0u);
  EXPECT_TRUE(capture_->Entries().empty());
}

TEST_F(HttpTest, ErrorStatusFailsAndKeepsTheCode) {
  const struct {
    std::string path;
    long code;
  } cases[] = {{"/missing", 404}, {"/broken", 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpResult result = Fetch(c.path);
    EXPECT_EQ(result.status, HttpStatus::Failed);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.error, "HTTP " + std::to_string(c.code));
  }
}

TEST_F(HttpTest, FailureLogsOneWarningWithoutCredentialsOrQuery) {
  const std::string url =
      "http://player:hunter2@127.0.0.1:" + std::to_string(server_.Port()) + "/missing?token=abc";
  auto request = http_->Get(url, Quick());
  EXPECT_EQ(Finish(*request).code, 404);

  ASSERT_EQ(capture_->Entries().size(), 1u);
  const LogEntry& line = capture_->Entries()[0];
  EXPECT_EQ(line.level, LogLevel::Warning);
  EXPECT_NE(line.text.find("/missing"), std::string::npos) << line.text;
  EXPECT_NE(line.text.find("HTTP 404"), std::string::npos) << line.text;
  for (const char* secret : {"player", "hunter2", "token", "abc"}) {
    EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  }
}

TEST_F(HttpTest, SlowReplyTimesOutWhilePollKeepsReturning) {
  HttpOptions options = Quick();
  options.totalTimeoutMs = 1000;
  const auto start = std::chrono::steady_clock::now();
  auto request = http_->Get(server_.Url("/slow"), options);

  // The server holds its reply until shutdown, so a Poll() that waited for the transfer
  // would come back only after the timeout, with the request done. Frames are counted only
  // while well inside the timeout, so a slow machine cannot reach it by itself.
  for (int frame = 0; frame < 20 && std::chrono::steady_clock::now() - start < 500ms; ++frame) {
    http_->Poll();
    ASSERT_FALSE(request->IsDone()) << "frame " << frame;
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(http_->Active(), 1u);

  const HttpResult& result = Finish(*request);
  EXPECT_EQ(result.status, HttpStatus::Failed);
  EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
  EXPECT_EQ(http_->Active(), 0u);
}

TEST_F(HttpTest, BodiesAreCappedWithOrWithoutAnnouncedLength) {
  const size_t cap = 16 * 1024;
  const struct {
    std::string path;
    HttpStatus status;
  } cases[] = {
      {"/sized/16384", HttpStatus::Ok},      {"/chunked/16384", HttpStatus::Ok},
      {"/sized/16385", HttpStatus::Failed},  {"/chunked/16385", HttpStatus::Failed},
      {"/sized/262144", HttpStatus::Failed}, {"/chunked/262144", HttpStatus::Failed},
  };
  HttpOptions options = Quick();
  options.maxBytes = cap;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpResult result = Fetch(c.path, options);
    EXPECT_EQ(result.status, c.status);
    EXPECT_LE(result.body.size(), cap);
    EXPECT_LE(last_->BytesReceived(), cap);
    if (c.status == HttpStatus::Ok) {
      EXPECT_EQ(result.body.size(), cap);
    } else {
      EXPECT_EQ(result.error, "reply larger than 16384 bytes");
    }
  }
}

TEST_F(HttpTest, FollowsRedirectsUpToTheLimit) {
  HttpOptions options = Quick();
  options.maxRedirects = 3;

  const HttpResult within = Fetch("/hop/3", options);
  EXPECT_EQ(within.status, HttpStatus::Ok);
  EXPECT_EQ(within.body, SettingsXml);

  const HttpResult past = Fetch("/hop/4", options);
  EXPECT_EQ(past.status, HttpStatus::Failed);
  EXPECT_NE(past.error.find("redirect"), std::string::npos) << past.error;
  EXPECT_TRUE(past.body.empty());

  options.maxRedirects = 0;
  EXPECT_EQ(Fetch("/hop/1", options).status, HttpStatus::Failed);
}

TEST_F(HttpTest, RedirectToAnotherSchemeIsRefused) {
  const struct {
    std::string path;
    std::string scheme;
  } cases[] = {{"/to-file", "file"}, {"/to-ftp", "ftp"}};
  for (const auto& [path, scheme] : cases) {
    SCOPED_TRACE(path);
    const HttpResult result = Fetch(path);
    EXPECT_EQ(result.status, HttpStatus::Failed);
    EXPECT_NE(result.error.find(scheme), std::string::npos) << result.error;
    EXPECT_TRUE(result.body.empty()) << result.body;
    EXPECT_EQ(last_->BytesReceived(), 0u);
  }
}

TEST_F(HttpTest, NonWebAddressFailsWithoutPolling) {
  for (const std::string url :
       {"file:///etc/passwd", "ftp://127.0.0.1/settings.xml", "gopher://127.0.0.1/",
        "127.0.0.1/settings.xml", "javascript:alert(1)", ""}) {
    SCOPED_TRACE(url);
    auto request = http_->Get(url);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result().status, HttpStatus::Failed);
    EXPECT_FALSE(request->Result().error.empty());
    EXPECT_TRUE(request->Result().body.empty());
  }
  EXPECT_EQ(http_->Active(), 0u);
}

TEST_F(HttpTest, RefusedConnectionFails) {
  auto request = http_->Get("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/", Quick());
  const HttpResult& result = Finish(*request);
  EXPECT_EQ(result.status, HttpStatus::Failed);
  EXPECT_EQ(result.code, 0);
  EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpTest, CancelEndsARunningTransfer) {
  auto request = http_->Get(server_.Url("/slow"), Quick());
  http_->Poll();
  request->Cancel();

  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Result().status, HttpStatus::Failed);
  EXPECT_EQ(request->Result().error, "cancelled");
  EXPECT_EQ(http_->Active(), 0u);
  http_->Poll();
  EXPECT_EQ(request->Result().error, "cancelled");
  EXPECT_TRUE(capture_->Entries().empty());  // the caller chose it; nothing failed
}

TEST_F(HttpTest, DroppedHandleStopsItsTransfer) {
  http_->Get(server_.Url("/slow"), Quick());
  EXPECT_EQ(http_->Active(), 1u);
  http_->Poll();
  EXPECT_EQ(http_->Active(), 0u);
}

TEST_F(HttpTest, RequestOutlivingTheClientReadsCancelled) {
  auto slow = http_->Get(server_.Url("/slow"), Quick());
  auto fresh = http_->Get(server_.Url("/settings.xml"), Quick());  // never polled
  http_->Poll();
  http_.reset();

  for (const auto& request : {slow, fresh}) {
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result().status, HttpStatus::Failed);
    EXPECT_EQ(request->Result().error, "cancelled");
  }
}

}  // namespace
}  // namespace gw
