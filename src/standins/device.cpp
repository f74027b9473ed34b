/*
 * Finds the handler registered for a native call or a web path, and delays, spoils or withholds
 * answers as the failure settings say. Values returned directly by a native call are passed on
 * untouched; the failures apply to web requests and to messages sent through `Answer`. Delayed
 * work waits in the engine's queue and is looked at again until it is due.
 */
#include "standins/device.h"

#include <fmt/core.h>

#include "engine/core/clock.h"
#include "engine/core/environment.h"
#include "engine/scene/frame.h"
#include "standins/settings.h"

namespace tamber::standins {

namespace {

constexpr int kNotFound = 404;
constexpr int kServerError = 500;
constexpr int kUnavailable = 503;
constexpr float kNever = 1e6f;

/// The entry of that name, else the longest "prefix*" that fits.
template <class Table>
const typename Table::mapped_type* Match(const Table& table, std::string_view name) {
  // An exact name beats any pattern: "setGameScore" is found before "setGame*". Among patterns
  // "getA*" beats "get*", and a lone "*" takes what is left. Null means that nothing fits.
  if (const auto exact = table.find(name); exact != table.end()) return &exact->second;
  const typename Table::mapped_type* best = nullptr;
  size_t longest = 0;
  for (const auto& [pattern, value] : table) {
    if (!pattern.ends_with('*') || pattern.size() <= longest) continue;
    if (!name.starts_with(std::string_view(pattern).substr(0, pattern.size() - 1))) continue;
    best = &value;
    longest = pattern.size();
  }
  return best;
}

template <class Table>
engine::NativeValue Dispatch(const Table& table, std::string_view name,
                             const engine::NativeArguments& values) {
  const auto* handler = Match(table, name);
  if (!handler) throw std::runtime_error("there is no such method");
  return (*handler)(Arguments(name, values));
}

std::string FailureOf(std::string_view request) {
  // A setting for this one request overrides the general one.
  return Settings::Find(fmt::format("failures.{}", request)).value_or(Settings::Text("failures.all"));
}

std::string Spoilt(std::string_view failure, std::string text) {
  if (failure == "empty") return "";
  if (failure == "refuse") return R"({"status":0})";
  // Cuts the text in half, 12 bytes to 6, so that JSON breaks off in the middle. Kinds not named
  // here leave the text whole.
  if (failure == "malformed") text.resize(text.size() / 2);
  return text;
}

float DelayOf(std::string_view failure) {
  return Settings::Float(failure == "late" ? "failures.late_seconds" : "server.delay_seconds");
}

void RunWhenDue(float due, std::function<void()> call) {
  // Posts itself again until the time has come. The lambda is mutable so that `call` can be moved
  // into the next post instead of copied.
  engine::Post([due, call = std::move(call)]() mutable {
    if (engine::RealTime() < due) return RunWhenDue(due, std::move(call));
    call();
  });
}

}  // namespace

engine::NativeValue Arguments::operator[](size_t index) const {
  // Also covers `LastText` on a call without arguments, where the index wraps round to the largest
  // size_t.
  return index < values.size() ? values[index] : engine::NativeValue();
}

engine::NativeValue Device::CallStatic(std::string_view className, std::string_view method,
                                       const engine::NativeArguments& arguments) {
  return Dispatch(classes.at(std::string(className)), method, arguments);
}

engine::NativeValue Device::CallEntry(std::string_view entry, const engine::NativeArguments& arguments) {
  return Dispatch(entries, entry, arguments);
}

engine::LocalAnswer Device::Request(const engine::LocalRequest& request) const {
  if (!HasNetwork()) return {.status = kUnavailable};
  const Route* route = Match(routes, request.path);
  if (!route) return {.status = kNotFound};

  const std::string failure = FailureOf(request.path);
  // These two return before the route runs, so the simulated server's state does not change. The
  // other failures let the route do its work and spoil or delay only the answer.
  if (failure == "silent") return {.delaySeconds = kNever};
  if (failure == "refuse") return {.status = kServerError};
  engine::LocalAnswer answer = (*route)(request);
  answer.body = Spoilt(failure, std::move(answer.body));
  answer.delaySeconds += DelayOf(failure);
  return answer;
}

void Later(float seconds, std::function<void()> call) {
  RunWhenDue(engine::RealTime() + seconds, std::move(call));
}

void Answer(std::string_view request, std::string object, std::string method, std::string text) {
  const std::string failure = FailureOf(request);
  if (method.empty() || failure == "silent") return;
  const auto send = [object, method, text = Spoilt(failure, std::move(text))] {
    engine::PostNativeMessage(object, method, text);
  };
  Later(DelayOf(failure), send);
  // With a delay of 0.5 seconds the copies arrive after 0.5 and 1 second.
  if (failure == "twice") Later(2 * DelayOf(failure), send);
}

bool HasNetwork() { return !engine::Env().offline && Settings::Flag("device.network"); }

}  // namespace tamber::standins
