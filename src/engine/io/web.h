#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/files.h"
#include "engine/scene/routine.h"

namespace engine {

/// The fields of a form or a query, in order and unescaped.
struct WebForm {
  static WebForm Parse(std::string_view encoded);

  WebForm& Add(std::string name, std::string value);
  WebForm& Add(std::string name, int value) { return Add(std::move(name), std::to_string(value)); }
  /// Empty when absent.
  std::string operator[](std::string_view name) const;
  /// "a=1&b=2", escaped.
  std::string Encode() const;

  std::vector<std::pair<std::string, std::string>> fields;
};

/// A request under way. Its state changes only between frames, and never in the frame that starts it.
///
///     const auto request = WebRequest::Get(address);
///     co_await Finished(request);
///     if (request->Error().empty()) Use(request->Bytes());
///
/// An address with a host goes to the network, over http or https only. One without ("/user/login?id=1") goes
/// to the local server below. With Env().offline both fail.
///
/// An answer longer than the request's cap fails it with one warning, and none of it is kept.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  static constexpr float kDefaultTimeout = 30;

  /// Dropping the last pointer cancels a request, unless it has a WhenDone.
  static std::shared_ptr<WebRequest> Get(std::string address, ByteCap cap,
                                         float timeoutSeconds = kDefaultTimeout);
  static std::shared_ptr<WebRequest> Post(std::string address, const WebForm& form, ByteCap cap,
                                          float timeoutSeconds = kDefaultTimeout);
  /// Writes the answer to the file at `path` as it arrives, and puts it in place of the file there only once
  /// it is whole and sound. Bytes stay empty.
  static std::shared_ptr<WebRequest> Download(std::string address, std::string path, ByteCap cap,
                                              float timeoutSeconds = kDefaultTimeout);
  ~WebRequest();

  const std::string& Address() const { return address; }
  bool IsDone() const { return done; }
  /// Empty after a success. A status of 400 or more is an error.
  const std::string& Error() const { return error; }
  /// The answer's body; empty until done, and after a download.
  const std::string& Bytes() const { return bytes; }
  /// The body as valid UTF-8 without a byte-order mark.
  std::string Text() const;
  float Progress() const { return progress; }

  /// Set it before the request is done. It is not called after Cancel.
  void WhenDone(std::function<void(const WebRequest&)> call);
  /// Done at once, with an error.
  void Cancel();

 private:
  friend class WebClient;
  struct Transfer;

  WebRequest();

  std::string address;
  std::string error;
  std::string bytes;
  float progress = 0;
  bool done = false;
  std::function<void(const WebRequest&)> onDone;
  std::unique_ptr<Transfer> transfer;
};

/// Waits until a web or package request is done.
template <class Request>
Routine Finished(std::shared_ptr<Request> request) {
  while (!request->IsDone()) co_await NextFrame();
}

/// A request without a host, as the local server sees it.
struct LocalRequest {
  bool post = false;
  /// Without the query.
  std::string path;
  /// The query's fields, then the form's.
  WebForm fields;
};

struct LocalAnswer {
  int status = 200;
  std::string body;
  /// Unscaled simulation time; more than the request's time-out makes it time out.
  float delaySeconds = 0;
};

/// Answers addresses without a host, inside this process and between frames. Without one they fail.
void SetLocalServer(std::function<LocalAnswer(const LocalRequest&)> server);

/// Shows an http or https address to the player through the opener below; false for any other.
bool OpenUrl(const std::string& address);
/// The program installs SystemUrlOpener. Without an opener an address is only logged, so tests start no
/// browser.
void SetUrlOpener(std::function<void(const std::string& address)> opener);
void SystemUrlOpener(const std::string& address);

}  // namespace engine
