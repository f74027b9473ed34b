/*
 * Runs web requests without blocking the game, and opens web pages in a browser. Start only queues
 * a request; from a later frame on, WebClient::Poll drives curl and moves each request through
 * Send to either Connect or, for an address without a host, the local server function. Both end by
 * setting Transfer::outcome, which Advance turns into the request's error, bytes and done flag
 * before it runs the callback. The client holds requests weakly, so dropping the last pointer
 * abandons one, unless WhenDone has made the client keep it.
 */
#include "engine/io/web.h"

#include <curl/curl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "engine/io/text.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

constexpr int kFirstErrorStatus = 400;

/// What follows "http://" or "https://".
std::optional<std::string_view> AfterWebScheme(std::string_view address) {
  for (const std::string_view scheme : {"http://", "https://"}) {
    // substr stops at the end of a short address, which then simply fails to match.
    if (EqualsIgnoringCase(address.substr(0, scheme.size()), scheme)) return address.substr(scheme.size());
  }
  return std::nullopt;
}

// Looks only before the first "/", "?" or "#", so "/page?next=a:b" has no scheme. "host:8080/x"
// does count as having one.
bool HasScheme(std::string_view address) {
  return Contains(address.substr(0, address.find_first_of("/?#")), ":");
}

bool HasHost(std::string_view address) {
  const auto rest = AfterWebScheme(address);
  return rest && !rest->empty() && !rest->starts_with('/');
}

std::string StatusError(long status) {
  return status < kFirstErrorStatus ? "" : fmt::format("HTTP {}", status);
}

std::string SizeText(size_t bytes) {
  // Anything but whole megabytes is given in kilobytes, rounded down: 3145728 gives "3 MB" and
  // 1572864 gives "1536 KB".
  return bytes % (1 << 20) == 0 ? fmt::format("{} MB", bytes >> 20) : fmt::format("{} KB", bytes >> 10);
}

/// Its query may carry the player's ids.
std::string_view WithoutQuery(std::string_view address) { return address.substr(0, address.find('?')); }

std::function<void(const std::string&)>& UrlOpener() {
  // Local to the function, so it is constructed on first use, whatever the order in which statics
  // are initialized.
  static std::function<void(const std::string&)> opener;
  return opener;
}

}  // namespace

/// What a request needs until it is done. Destroying it abandons the connection.
struct WebRequest::Transfer {
  ~Transfer() {
    if (!connection) return;
    // curl wants a handle taken out of the multi handle before it is cleaned up. This body runs
    // before the members are destroyed, so `form` outlives the connection that points to it.
    curl_multi_remove_handle(connections, connection);
    curl_easy_cleanup(connection);
  }

  /// False when the answer is too large or cannot be stored.
  bool Take(std::string_view bytes) {
    // receivedBytes never passes the cap, so the subtraction can't wrap. With a cap of 10 and 8
    // received, a piece of 3 is refused whole.
    if (bytes.size() > cap.bytes - receivedBytes) return tooLarge = true, false;
    receivedBytes += bytes.size();
    if (draft) return draft->Write(bytes);
    received.append(bytes);
    return true;
  }

  // Set for a POST, even when the form is empty; unset for a GET.
  std::optional<std::string> form;
  float timeout = 0;
  int startFrame = 0;
  ByteCap cap{};
  /// Where a download goes; empty for an answer kept in memory.
  std::string path;

  // Borrowed from WebClient; only `connection` is owned here.
  CURLM* connections = nullptr;
  CURL* connection = nullptr;
  std::string received;
  std::unique_ptr<FileDraft> draft;
  size_t receivedBytes = 0;
  bool tooLarge = false;
  /// The error, or "", once the outcome is known. It is told after `delay`.
  std::optional<std::string> outcome;
  float delay = 0;
};

/// Moves every request on, once a frame.
class WebClient {
 public:
  using Transfer = WebRequest::Transfer;

  static WebClient& Get() {
    // Never freed: requests may be dropped while statics are being destroyed.
    static WebClient& client = *[] {
      // Inside the initializer, so that the hook is added once, on first use.
      AddFrameHook(Phase::Input, [] { Get().Poll(); });
      return new WebClient;
    }();
    return client;
  }

  // Sends nothing yet, which gives the caller the rest of this frame to set WhenDone or to cancel.
  std::shared_ptr<WebRequest> Start(std::string address, std::optional<std::string> form, ByteCap cap,
                                    float timeout, std::string path = {}) {
    const std::shared_ptr<WebRequest> request(new WebRequest);
    request->address = std::move(address);
    request->transfer.reset(new Transfer{.form = std::move(form),
                                         .timeout = timeout,
                                         .startFrame = FrameCount(),
                                         .cap = cap,
                                         .path = std::move(path)});
    requests.push_back(request);
    return request;
  }

  /// Owns the request until it is done.
  void Keep(std::shared_ptr<WebRequest> request) { kept.push_back(std::move(request)); }

  std::function<LocalAnswer(const LocalRequest&)> localServer;

 private:
  void Poll() {
    if (requests.empty()) return;
    // Comes before the loop so that a transfer that ends now is delivered in the same frame.
    PollNetwork();
    // Walks a copy, because a callback may start a request and so grow `requests`. The lock below
    // keeps each request alive while its callback runs.
    for (const std::weak_ptr<WebRequest>& entry : std::vector(requests)) {
      const std::shared_ptr<WebRequest> request = entry.lock();
      // `done` is tested here because an earlier callback in this loop may have cancelled the
      // request.
      if (request && !request->done && request->transfer->startFrame != FrameCount()) Advance(*request);
    }
    std::erase_if(kept, [](const auto& request) { return request->done; });
    std::erase_if(requests, [](const auto& entry) { return entry.expired() || entry.lock()->done; });
  }

  void Advance(WebRequest& request) {
    Transfer& transfer = *request.transfer;
    // Send leaves either a connection or an outcome behind, so it runs once per request.
    if (!transfer.connection && !transfer.outcome) Send(request.address, transfer);
    if (!transfer.outcome) {
      // Never lets progress fall, even if the announced length changes, as it can after a
      // redirect.
      request.progress = std::max(request.progress, NetworkProgress(transfer));
      return;
    }
    // Counts frames rather than clock time. Network requests keep a delay of 0 and pass straight
    // on.
    const float waited = (FrameCount() - transfer.startFrame) * kStepSeconds;
    if (waited < transfer.delay) {
      request.progress = waited / transfer.delay;
      return;
    }
    // Comes first because it replaces whatever outcome was set along the way, such as curl's write
    // error or an HTTP status.
    if (transfer.tooLarge) {
      transfer.received.clear();
      transfer.outcome = fmt::format("the answer holds more than {}", SizeText(transfer.cap.bytes));
      LogWarning(fmt::format("Refused the answer from {}: it holds more than {}",
                             WithoutQuery(request.address), SizeText(transfer.cap.bytes)));
    } else if (transfer.draft && transfer.outcome->empty() && !transfer.draft->Finish()) {
      transfer.outcome = "the answer cannot be stored: " + transfer.draft->Error();
    }
    // The fields are filled and the transfer freed before the callback, so it sees a finished
    // request. `transfer` dangles after the reset.
    request.error = std::move(*transfer.outcome);
    request.bytes = std::move(transfer.received);
    request.progress = 1;
    request.done = true;
    request.transfer.reset();
    // The exchange empties onDone first, so the call can run only once and what it captured is
    // released afterwards.
    if (const auto call = std::exchange(request.onDone, {})) Guarded("a web answer", [&] { call(request); });
  }

  void Send(const std::string& address, Transfer& transfer) {
    // Opens the draft before anything is sent, so a path that can't be written fails without any
    // traffic.
    if (!transfer.path.empty()) {
      transfer.draft = std::make_unique<FileDraft>(transfer.path);
      if (!transfer.draft->Error().empty()) {
        transfer.outcome = "the answer cannot be stored: " + transfer.draft->Error();
        return;
      }
    }
    if (HasScheme(address) && !AfterWebScheme(address)) {
      transfer.outcome = "only http and https addresses are allowed";
    } else if (Env().offline) {
      transfer.outcome = "there is no network";
    } else if (HasHost(address)) {
      Connect(address, transfer);
    } else {
      AskLocalServer(AfterWebScheme(address).value_or(address), transfer);
    }
  }

  void AskLocalServer(std::string_view address, Transfer& transfer) {
    if (!localServer) {
      transfer.outcome = "the address has no host";
      return;
    }
    const size_t mark = std::min(address.find('?'), address.size());
    // substr throws when it starts past the end, hence the min. "shop?id=3" gives the path "shop"
    // and the query "id=3"; without a "?" the query is empty.
    const std::string_view query = address.substr(std::min(mark + 1, address.size()));
    // Query and form are merged with the query first, so its value wins when both have a name.
    // Parse skips the empty field that a lone "&" leaves.
    const LocalRequest request{transfer.form.has_value(), std::string(address.substr(0, mark)),
                               WebForm::Parse(fmt::format("{}&{}", query, transfer.form.value_or("")))};
    // The 500 stands if the server function gives no answer, and the request then ends with "HTTP
    // 500".
    LocalAnswer answer{.status = 500};
    Guarded("the local server", [&] { answer = localServer(request); });

    // An answer slower than the timeout fails when the timeout is up: a delay of 10 seconds with a
    // timeout of 3 gives curl's timeout text after 3.
    transfer.delay = std::min(answer.delaySeconds, transfer.timeout);
    if (answer.delaySeconds > transfer.timeout) {
      // With the size ruled out, only the draft can have refused the bytes, so `draft` is set. An
      // answer that is too large goes to the last branch, and Advance replaces its outcome.
      transfer.outcome = curl_easy_strerror(CURLE_OPERATION_TIMEDOUT);
    } else if (!transfer.Take(answer.body) && !transfer.tooLarge) {
      transfer.outcome = "the answer cannot be stored: " + transfer.draft->Error();
    } else {
      transfer.outcome = StatusError(answer.status);
    }
  }

  void Connect(const std::string& address, Transfer& transfer) {
    // Made on first use and shared by all connections.
    if (!connections) connections = curl_multi_init();
    CURL* const connection = curl_easy_init();
    if (!connection) {
      transfer.outcome = curl_easy_strerror(CURLE_FAILED_INIT);
      return;
    }
    transfer.connections = connections;
    transfer.connection = connection;
    curl_easy_setopt(connection, CURLOPT_URL, address.c_str());
    curl_easy_setopt(connection, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps a redirect from leading to another protocol.
    curl_easy_setopt(connection, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(connection, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(connection, CURLOPT_MAXREDIRS, 8L);
    // Keeps curl from using signals for its timeouts, as they would affect the whole process.
    curl_easy_setopt(connection, CURLOPT_NOSIGNAL, 1L);
    // curl takes 0 as no timeout at all, so a tiny value such as 0.0004 seconds is raised to 1 ms.
    curl_easy_setopt(connection, CURLOPT_TIMEOUT_MS,
                     std::max(1L, static_cast<long>(transfer.timeout * 1000)));
    // Refuses at once an answer that announces more. Receive stops one that does not announce it.
    curl_easy_setopt(connection, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.cap.bytes));
    // curl keeps this address until the handle is cleaned up, so a Transfer must not move while it
    // is connected.
    curl_easy_setopt(connection, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(connection, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(connection, CURLOPT_WRITEFUNCTION, Receive);
    // Also makes the request a POST. curl doesn't copy the data and measures it up to the first
    // zero byte; an encoded form has none, as EscapeUrl writes "%00".
    if (transfer.form) curl_easy_setopt(connection, CURLOPT_POSTFIELDS, transfer.form->c_str());
    curl_multi_add_handle(connections, connection);
  }

  // The unnamed size is 1 by curl's contract, so `count` is in bytes. Returning less than `count`
  // makes curl end the transfer with CURLE_WRITE_ERROR.
  static size_t Receive(char* bytes, size_t, size_t count, void* target) {
    return static_cast<Transfer*>(target)->Take({bytes, count}) ? count : 0;
  }

  void PollNetwork() {
    if (!connections) return;
    int count = 0;
    // Does what can be done now and returns without waiting. Finished transfers are then collected
    // from the message queue.
    curl_multi_perform(connections, &count);
    while (const CURLMsg* message = curl_multi_info_read(connections, &count)) {
      Transfer* transfer = nullptr;
      long status = 0;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
      const CURLcode result = message->data.result;
      // Covers an announced size over the cap; Take has already set the flag for an unannounced
      // one.
      transfer->tooLarge |= result == CURLE_FILESIZE_EXCEEDED;
      if (result == CURLE_WRITE_ERROR && !transfer->tooLarge && transfer->draft) {
        transfer->outcome = "the answer cannot be stored: " + transfer->draft->Error();
      } else {
        transfer->outcome = result == CURLE_OK ? StatusError(status) : curl_easy_strerror(result);
      }
      // Drops the part of a broken transfer. An HTTP error status counts as CURLE_OK here, so such
      // an answer keeps its body.
      if (result != CURLE_OK) transfer->received.clear();
    }
  }

  static float NetworkProgress(const Transfer& transfer) {
    curl_off_t total = 0;
    curl_easy_getinfo(transfer.connection, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    // curl gives -1 for an unknown length, and progress then stays at 0 until the end.
    return total > 0 ? std::min(1.f, float(transfer.receivedBytes) / float(total)) : 0;
  }

  CURLM* connections = nullptr;
  std::vector<std::weak_ptr<WebRequest>> requests;
  // Strong pointers for requests with a callback, released by Poll once they are done.
  std::vector<std::shared_ptr<WebRequest>> kept;
};

WebForm WebForm::Parse(std::string_view encoded) {
  WebForm form;
  // Splits before unescaping, so escaped separators stay inside values: "a=1&b&c=x%3Dy" gives a as
  // "1", b as "" and c as "x=y".
  for (const std::string& field : Split(encoded, '&')) {
    if (field.empty()) continue;
    const size_t equals = field.find('=');
    form.Add(UnescapeUrl(field.substr(0, equals)),
             equals == field.npos ? "" : UnescapeUrl(field.substr(equals + 1)));
  }
  return form;
}

WebForm& WebForm::Add(std::string name, std::string value) {
  fields.emplace_back(std::move(name), std::move(value));
  return *this;
}

// The first field wins among duplicates, and a missing name looks the same as an empty value.
std::string WebForm::operator[](std::string_view name) const {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return {};
}

std::string WebForm::Encode() const {
  std::vector<std::string> parts;
  for (const auto& [name, value] : fields) parts.push_back(EscapeUrl(name) + '=' + EscapeUrl(value));
  return Join(parts, "&");
}

// Both are defaulted here, where Transfer is a complete type and can be destroyed.
WebRequest::WebRequest() = default;
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string address, ByteCap cap, float timeoutSeconds) {
  return WebClient::Get().Start(std::move(address), std::nullopt, cap, timeoutSeconds);
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string address, const WebForm& form, ByteCap cap,
                                             float timeoutSeconds) {
  return WebClient::Get().Start(std::move(address), form.Encode(), cap, timeoutSeconds);
}

// The body goes to the file, so `bytes` stays empty.
std::shared_ptr<WebRequest> WebRequest::Download(std::string address, std::string path, ByteCap cap,
                                                 float timeoutSeconds) {
  return WebClient::Get().Start(std::move(address), std::nullopt, cap, timeoutSeconds, std::move(path));
}

// The mark goes first, then malformed bytes become U+FFFD; `bytes` itself is left as received.
std::string WebRequest::Text() const { return ValidUtf8(WithoutByteOrderMark(bytes)); }

// Has to be set before the request is done, because only Advance runs it; a second call replaces
// the first. Keep lets the caller drop its own pointer.
void WebRequest::WhenDone(std::function<void(const WebRequest&)> call) {
  onDone = std::move(call);
  WebClient::Get().Keep(shared_from_this());
}

void WebRequest::Cancel() {
  // A finished request keeps its result. Otherwise the connection is closed below and the callback
  // is dropped without being run.
  if (done) return;
  done = true;
  error = "cancelled";
  transfer.reset();
  onDone = {};
}

void SetLocalServer(std::function<LocalAnswer(const LocalRequest&)> server) {
  WebClient::Get().localServer = std::move(server);
}

// True means that the address was accepted, not that a page was shown; without an opener nothing
// more happens.
bool OpenUrl(const std::string& address) {
  if (!HasHost(address)) {
    LogWarning("Not a web address, so not opened: " + address);
    return false;
  }
  LogInfo("Opening " + address.substr(0, address.find('?')));
  if (UrlOpener()) UrlOpener()(address);
  return true;
}

void SetUrlOpener(std::function<void(const std::string& address)> opener) { UrlOpener() = std::move(opener); }

void SystemUrlOpener(const std::string& address) {
  // posix_spawnp wants writable strings, hence the copies. The address travels as one argument
  // without a shell, so "&" or quotes in it have no special meaning.
  std::string program = "xdg-open", argument = address;
  char* const arguments[] = {program.data(), argument.data(), nullptr};
  // The game ignores a closed console's signal, and the browser that it starts must not.
  posix_spawnattr_t settings;
  posix_spawnattr_init(&settings);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&settings, &defaults);
  // Without this flag the signal set above is ignored, and the child would inherit the ignored
  // SIGPIPE.
  posix_spawnattr_setflags(&settings, POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  // Returns the error number itself rather than setting errno.
  const int failed = posix_spawnp(&child, arguments[0], nullptr, &settings, arguments, environ);
  posix_spawnattr_destroy(&settings);
  if (failed != 0) {
    LogWarning("There is no xdg-open to show a web page with");
    return;
  }
  // Someone must wait for the child or it stays a zombie. A detached thread does so without
  // holding up the game.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace engine
