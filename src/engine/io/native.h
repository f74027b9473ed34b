#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The one door between the game and the phone's own code: calls go out by name with plain values, and answers
// come back as messages between frames.

namespace engine {

class NativeValue;
using NativeArguments = std::vector<NativeValue>;

/// Stands for the current Android activity as an argument.
struct NativeActivity {};

/// The game's implementation of a native interface, which the native side calls by method name.
struct NativeListener {
  std::string interfaceName;
  std::function<void(std::string_view method, const NativeArguments& arguments)> call;
};

/// An argument or a result. Reading converts between kinds, and gives 0, false or "" where it cannot.
class NativeValue {
 public:
  NativeValue() = default;
  NativeValue(bool value) : value(value) {}
  NativeValue(int value) : value(int64_t{value}) {}
  NativeValue(int64_t value) : value(value) {}
  NativeValue(float value) : value(value) {}
  NativeValue(double value) : value(value) {}
  NativeValue(std::string value) : value(std::move(value)) {}
  NativeValue(std::string_view value) : value(std::string(value)) {}
  NativeValue(const char* value) : value(std::string(value)) {}
  NativeValue(NativeActivity value) : value(value) {}
  NativeValue(std::shared_ptr<NativeListener> value) : value(std::move(value)) {}

  /// A call without a result, or one that did not happen.
  bool IsNone() const { return std::holds_alternative<std::monostate>(value); }
  bool IsActivity() const { return std::holds_alternative<NativeActivity>(value); }
  bool Bool() const;
  int Int() const;
  int64_t Long() const;
  float Float() const;
  std::string Text() const;
  std::shared_ptr<NativeListener> Listener() const;

 private:
  std::variant<std::monostate, bool, int64_t, float, double, std::string, NativeActivity,
               std::shared_ptr<NativeListener>>
      value;
};

/// An Android class, which may be absent. A call on an absent class, or one that fails on the native side,
/// gives none and never throws.
class NativeClass {
 public:
  /// The class whose methods are those of the current activity.
  static constexpr std::string_view kActivity = "android.app.Activity";

  NativeClass() = default;
  /// Absent on other platforms and when the host lacks the class.
  static NativeClass Find(std::string_view name);

  explicit operator bool() const { return !name.empty(); }
  template <class... Arguments>
  NativeValue Call(std::string_view method, Arguments&&... arguments) const {
    return CallWith(method, {NativeValue(std::forward<Arguments>(arguments))...});
  }
  NativeValue CallWith(std::string_view method, const NativeArguments& arguments) const;
  /// As Call, for a caller that reports a failure in its own words: the native side's error is thrown.
  template <class... Arguments>
  NativeValue CallOrThrow(std::string_view method, Arguments&&... arguments) const {
    return CallOrThrowWith(method, {NativeValue(std::forward<Arguments>(arguments))...});
  }
  NativeValue CallOrThrowWith(std::string_view method, const NativeArguments& arguments) const;

 private:
  std::string name;
};

/// Calls an iOS entry point. None on other platforms.
NativeValue CallNativeEntryWith(std::string_view entry, const NativeArguments& arguments);
template <class... Arguments>
NativeValue CallNativeEntry(std::string_view entry, Arguments&&... arguments) {
  return CallNativeEntryWith(entry, {NativeValue(std::forward<Arguments>(arguments))...});
}

/// The other side of the door. It may throw to fail a call.
class NativeHost {
 public:
  virtual ~NativeHost() = default;

  virtual bool HasClass(std::string_view className) const = 0;
  virtual NativeValue CallStatic(std::string_view className, std::string_view method,
                                 const NativeArguments& arguments) = 0;
  virtual NativeValue CallEntry(std::string_view entry, const NativeArguments& arguments) = 0;
};

/// Without a host every class is absent.
void SetNativeHost(std::shared_ptr<NativeHost> host);

/// For the host. Before the next frame, in order, the active object of that name is sent the message `method`
/// with the text as a std::string. One that nobody takes is logged and dropped.
void PostNativeMessage(std::string object, std::string method, std::string text);
/// For the host: calls a listener in the same queue.
void PostToListener(std::shared_ptr<NativeListener> listener, std::string method,
                    NativeArguments arguments = {});

}  // namespace engine
