/*
 * Carries calls by name from the game to the installed host, and queues what comes back. Outgoing
 * calls check the platform first and give an empty value when there is nobody to ask. Incoming
 * messages and listener calls are posted, so they run later from the queue and not inside the
 * host's call. Values convert between kinds mostly by way of their text.
 */
#include "engine/io/native.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/text.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

std::shared_ptr<NativeHost>& Host() {
  static std::shared_ptr<NativeHost> host;
  return host;
}

/// The arguments stay out of the log: they may hold a player's tokens.
template <class Call>
NativeValue CallHost(std::string_view name, Call call) {
  // This copy keeps the host alive until the call returns, even if the call itself installs
  // another one.
  const std::shared_ptr<NativeHost> host = Host();
  try {
    return host ? call(*host) : NativeValue();
  } catch (const std::exception& error) {
    LogWarning(fmt::format("The native call {} failed: {}", name, error.what()));
    return {};
  }
}

}  // namespace

bool NativeValue::Bool() const {
  const std::string* text = std::get_if<std::string>(&value);
  // Text that is no boolean word is judged as a number, so "0" ends up false by either route.
  return text ? ParseBool(*text).value_or(Long() != 0) : Long() != 0;
}

int NativeValue::Int() const { return static_cast<int>(Long()); }

int64_t NativeValue::Long() const {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag;
  if (const float* number = std::get_if<float>(&value)) return ToInt(*number);
  if (const double* number = std::get_if<double>(&value)) return ToInt(static_cast<float>(*number));
  // Whole numbers take this path too: 42 is printed as "42" and parsed back. Kinds without text
  // end at 0.
  return ParseLong(Text()).value_or(0);
}

// Text comes first to keep a fraction, so "2.5" gives 2.5. The whole number is the fallback, which
// turns true into 1.
float NativeValue::Float() const { return ParseFloat(Text()).value_or(static_cast<float>(Long())); }

std::string NativeValue::Text() const {
  if (const bool* flag = std::get_if<bool>(&value)) return BoolText(*flag);
  if (const int64_t* whole = std::get_if<int64_t>(&value)) return std::to_string(*whole);
  if (const float* number = std::get_if<float>(&value)) return FloatText(*number);
  if (const double* number = std::get_if<double>(&value)) return DoubleText(*number);
  const std::string* text = std::get_if<std::string>(&value);
  return text ? *text : std::string();
}

std::shared_ptr<NativeListener> NativeValue::Listener() const {
  const auto* listener = std::get_if<std::shared_ptr<NativeListener>>(&value);
  return listener ? *listener : nullptr;
}

NativeClass NativeClass::Find(std::string_view name) {
  NativeClass found;
  // An empty name is what marks a class as absent. The host is asked only here, so a class found
  // absent stays so even if a host is installed later.
  if (Env().IsAndroid() && Host() && Host()->HasClass(name)) found.name = name;
  return found;
}

NativeValue NativeClass::CallWith(std::string_view method, const NativeArguments& arguments) const {
  if (!*this) return {};
  return CallHost(method, [&](NativeHost& host) { return host.CallStatic(name, method, arguments); });
}

// Only the host's own errors get through; an absent class or host still gives none.
NativeValue NativeClass::CallOrThrowWith(std::string_view method, const NativeArguments& arguments) const {
  const std::shared_ptr<NativeHost> host = Host();
  return *this && host ? host->CallStatic(name, method, arguments) : NativeValue();
}

NativeValue CallNativeEntryWith(std::string_view entry, const NativeArguments& arguments) {
  if (!Env().IsIPhone()) return {};
  return CallHost(entry, [&](NativeHost& host) { return host.CallEntry(entry, arguments); });
}

void SetNativeHost(std::shared_ptr<NativeHost> host) { Host() = std::move(host); }

void PostNativeMessage(std::string object, std::string method, std::string text) {
  // The closure owns its strings, because it runs after the caller has returned. The receiver is
  // looked up then too, so it may be created after the message was posted.
  Post([object = std::move(object), method = std::move(method), text = std::move(text)] {
    const Ref<SceneObject> receiver = FindObject(object);
    if (!receiver || !receiver->Send(method, text)) {
      LogWarning(fmt::format("Nobody takes the native message {} for {}", method, object));
    }
  });
}

void PostToListener(std::shared_ptr<NativeListener> listener, std::string method, NativeArguments arguments) {
  // The queue shares ownership, so the listener survives until its turn. A null listener, or one
  // without a function, is skipped without a log entry.
  Post([listener = std::move(listener), method = std::move(method), arguments = std::move(arguments)] {
    if (listener && listener->call) listener->call(method, arguments);
  });
}

}  // namespace engine
