#pragma once
// Asynchronous HTTP GET for small documents and images, advanced by one Poll() per frame.
//
// Get() hands back a shared request handle at once; Poll() moves every transfer forward
// without blocking and completes the handles. Only http and https are spoken, redirects
// included, and every reply is bounded by time and size. Failures are values in the
// result (never exceptions) and are logged as one warning line each, without credentials
// or query strings. Http and its requests belong to one thread, the one that calls Poll().

#include <cstddef>
#include <memory>
#include <string>

namespace gw {

struct HttpOptions {
  long connectTimeoutMs = 5000;  // 0: no limit
  long totalTimeoutMs = 15000;   // whole transfer, redirects included; 0: no limit
  size_t maxBytes = 1 << 20;     // reply bodies above this abort the transfer
  int maxRedirects = 3;          // 0: a redirect fails the request
};

enum class HttpStatus { Pending, Ok, Failed };  // Ok = transfer finished with a 2xx

struct HttpResult {
  HttpStatus status = HttpStatus::Pending;
  long code = 0;      // last HTTP status code seen, 0 when no reply arrived
  std::string body;   // raw bytes; on failure whatever arrived, never above maxBytes
  std::string error;  // empty when Ok
};

// The caller's view of one transfer. It stays valid after its Http is destroyed.
class HttpRequest {
 public:
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // True once the result is final (Ok or Failed).
  bool IsDone() const { return result_.status != HttpStatus::Pending; }
  // The outcome; final once IsDone(), before that a Pending result with the bytes so far.
  const HttpResult& Result() const { return result_; }
  // Body bytes received so far.
  size_t BytesReceived() const { return result_.body.size(); }
  // Completes a pending request as Failed "cancelled"; the transfer stops at the next Poll().
  void Cancel();

 private:
  friend class Http;
  HttpRequest() = default;

  void Fail(std::string error, long code = 0);

  HttpResult result_;
};

class Http {
 public:
  Http();
  // Cancels the transfers still running; their handles read as Failed "cancelled".
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // Starts a GET; never blocks. Only http:// and https:// URLs are accepted; anything else
  // completes at once as Failed with an error text. Dropping every copy of the returned
  // handle cancels the transfer.
  std::shared_ptr<HttpRequest> Get(std::string url, HttpOptions options = {});
  // Advances every transfer without blocking and completes the finished ones; call once
  // per frame.
  void Poll();
  // Number of requests started here that are not done yet.
  size_t Active() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gw
