/*
 * Runs HTTP GETs on one libcurl multi handle, stepped from the caller's thread. Get() checks the
 * scheme, configures an easy handle and adds it to the multi handle. Poll() drops abandoned
 * transfers, lets libcurl move data, during which OnBody fills the request's body, and then turns
 * finished transfers into results. A Transfer shares its HttpRequest with the caller, and the
 * status in that request decides whether the transfer is still wanted. Easy handles leave the
 * multi handle before they are freed, and the multi handle goes last.
 */
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <mutex>
#include <new>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace gw {

namespace {

constexpr const char* AllowedProtocols = "http,https";

// libcurl's global state is set up once per process and never torn down: other users of
// libcurl (or OpenSSL) in the process may still need it at exit.
bool EnsureCurlGlobal() {
  static std::once_flag once;
  static bool ok = false;
  // The outcome is kept for the whole process, so a failed setup is not tried again.
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}

bool HasWebScheme(std::string_view url) {
  auto startsWith = [url](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      // Only the address is lowered, so the prefixes must be given in lower case.
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

// The address as it may appear in a log: user, password, query and fragment can carry
// tokens, so they are dropped.
std::string LoggableUrl(const std::string& url) {
  std::string out = "<malformed URL>";
  CURLU* parts = curl_url();
  if (parts == nullptr) return out;
  if (curl_url_set(parts, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    for (CURLUPart part : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS, CURLUPART_QUERY,
                           CURLUPART_FRAGMENT}) {
      curl_url_set(parts, part, nullptr, 0);
    }
    char* text = nullptr;
    // The text belongs to libcurl, so it is copied before curl_free, which also accepts the null
    // left by a failed call.
    if (curl_url_get(parts, CURLUPART_URL, &text, 0) == CURLUE_OK) out = text;
    curl_free(text);
  }
  curl_url_cleanup(parts);
  return out;
}

void WarnFailed(const std::string& url, const std::string& error) {
  Log::Warning("HTTP GET {} failed: {}", LoggableUrl(url), error);
}

}  // namespace

void HttpRequest::Cancel() {
  // A finished request keeps its result. libcurl is not told here: the next DropAbandoned() finds
  // the request done and releases its transfer.
  if (!IsDone()) Fail("cancelled");
}

void HttpRequest::Fail(std::string error, long code) {
  // The body is left alone, so bytes that arrived before the failure stay readable.
  result_.status = HttpStatus::Failed;
  result_.code = code;
  result_.error = std::move(error);
}

struct Http::Impl {
  // One easy handle in the multi handle; its address is handed to libcurl, so it never moves.
  struct Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    std::string url;
    size_t maxBytes = 0;
    bool overflow = false;
    bool outOfMemory = false;
    char errorText[CURL_ERROR_SIZE] = {};
  };

  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;

  // Counts the body as it arrives: a reply without Content-Length (chunked, or closed by the
  // server) passes CURLOPT_MAXFILESIZE unchecked.
  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string& body = transfer.request->result_.body;
    // Subtracting avoids the overflow a sum could have, and cannot wrap because the body never
    // grows past maxBytes. With a cap of 10 and 8 bytes held, 2 more fit and 3 abort.
    if (bytes > transfer.maxBytes - body.size()) {
      transfer.overflow = true;
      return 0;  // a short count aborts the transfer with CURLE_WRITE_ERROR
    }
    // An exception must not travel through libcurl's C frames, so it becomes a flag and a short
    // count.
    try {
      body.append(data, bytes);
    } catch (const std::bad_alloc&) {
      transfer.outOfMemory = true;
      return 0;
    }
    return bytes;
  }

  bool Configure(Transfer& transfer, const HttpOptions& options) {
    CURL* easy = transfer.easy;
    // A size_t can exceed what curl_off_t holds; an uncapped cast could turn a huge limit
    // negative.
    const auto maxFileSize = static_cast<curl_off_t>(
        std::min<size_t>(options.maxBytes, std::numeric_limits<curl_off_t>::max()));
    bool ok = true;
    // One failed option leaves ok false for good, though the remaining options are still set.
    auto set = [&ok](CURLcode rc) { ok = ok && rc == CURLE_OK; };
    set(curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str()));
    set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, AllowedProtocols));
    set(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, AllowedProtocols));
    set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
    // A negative count means "unlimited" to libcurl.
    set(curl_easy_setopt(easy, CURLOPT_MAXREDIRS,
                         static_cast<long>(std::max(0, options.maxRedirects))));
    set(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(0L, options.connectTimeoutMs)));
    set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(0L, options.totalTimeoutMs)));
    // Zero would mean "no limit" to libcurl; OnBody still holds an empty cap.
    if (maxFileSize > 0) set(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxFileSize));
    // Signals are the game's; timeouts must not rely on SIGALRM.
    set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(easy, CURLOPT_USERAGENT, "groundwork"));
    set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody));
    set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer));
    set(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText));
    return ok;
  }

  std::string ErrorFor(const Transfer& transfer, CURLcode rc, long code) const {
    // The flags are tested before rc because an abort from OnBody reaches us only as a general
    // write error.
    if (transfer.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
      return fmt::format("reply larger than {} bytes", transfer.maxBytes);
    }
    if (transfer.outOfMemory) return "out of memory";
    if (rc != CURLE_OK) {
      std::string text =
          transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(rc);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      return text;
    }
    // An error page still finishes with CURLE_OK, so the status decides: 204 passes, 404 becomes
    // "HTTP 404".
    if (code < 200 || code > 299) return fmt::format("HTTP {}", code);
    return {};
  }

  void Complete(Transfer& transfer, CURLcode rc) {
    HttpRequest& request = *transfer.request;
    if (request.IsDone()) return;  // cancelled meanwhile
    long code = 0;
    // Must be read before Release() frees the easy handle.
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
    std::string error = ErrorFor(transfer, rc, code);
    if (error.empty()) {
      request.result_.status = HttpStatus::Ok;
      request.result_.code = code;
      return;
    }
    WarnFailed(transfer.url, error);
    request.Fail(std::move(error), code);
  }

  void Release(Transfer& transfer) {
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }

  // Stops transfers whose request was cancelled or whose every outside handle was dropped.
  void DropAbandoned() {
    std::erase_if(transfers, [this](const std::unique_ptr<Transfer>& transfer) {
      // A count of one means that only this Transfer still holds the request. Cancelling marks it
      // done, so the next check lets it be released.
      if (transfer->request.use_count() == 1) transfer->request->Cancel();
      if (!transfer->request->IsDone()) return false;
      Release(*transfer);
      return true;
    });
  }

  void CollectFinished() {
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto found = std::find_if(transfers.begin(), transfers.end(),
                                [msg](const auto& t) { return t->easy == msg->easy_handle; });
      if (found == transfers.end()) continue;
      // The result is read before Release(), since msg does not survive removing its easy handle.
      Complete(**found, msg->data.result);
      Release(**found);
      transfers.erase(found);
    }
  }
};

Http::Http() : impl_(std::make_unique<Impl>()) {
  // If either step fails, multi stays null and Get() fails each web request with "HTTP client
  // unavailable".
  if (EnsureCurlGlobal()) impl_->multi = curl_multi_init();
}

Http::~Http() {
  for (auto& transfer : impl_->transfers) {
    // Callers may keep their handles longer than this object, so pending requests get a final
    // result first.
    transfer->request->Cancel();
    impl_->Release(*transfer);
  }
  impl_->transfers.clear();
  if (impl_->multi != nullptr) curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<HttpRequest> Http::Get(std::string url, HttpOptions options) {
  // make_shared cannot reach the private constructor.
  std::shared_ptr<HttpRequest> request(new HttpRequest());
  // Logs and completes the request before Get() returns, so the caller receives a handle that is
  // already done.
  auto failNow = [&](std::string error) {
    WarnFailed(url, error);
    request->Fail(std::move(error));
    return request;
  };
  if (!HasWebScheme(url)) return failNow("unsupported URL scheme (http and https only)");
  if (impl_->multi == nullptr) return failNow("HTTP client unavailable");

  auto transfer = std::make_unique<Impl::Transfer>();
  transfer->request = request;
  // Copied rather than moved, because failNow still reads url for its warning.
  transfer->url = url;
  transfer->maxBytes = options.maxBytes;
  transfer->easy = curl_easy_init();
  if (transfer->easy == nullptr) return failNow("HTTP client unavailable");
  if (!impl_->Configure(*transfer, options) ||
      curl_multi_add_handle(impl_->multi, transfer->easy) != CURLM_OK) {
    // Transfer does not free its easy handle itself, and Release() is not used as the handle never
    // joined the multi handle.
    curl_easy_cleanup(transfer->easy);
    return failNow("could not start the transfer");
  }
  // Only the unique_ptr moves; the Transfer stays at the address libcurl was given for OnBody.
  impl_->transfers.push_back(std::move(transfer));
  return request;
}

void Http::Poll() {
  impl_->DropAbandoned();
  if (impl_->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  impl_->CollectFinished();
}

size_t Http::Active() const {
  // A cancelled request stays in the list until the next Poll(), so the list's size would count
  // too many.
  return static_cast<size_t>(std::count_if(impl_->transfers.begin(), impl_->transfers.end(),
                                           [](const auto& t) { return !t->request->IsDone(); }));
}

}  // namespace gw
