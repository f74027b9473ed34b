#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/native.h"
#include "engine/io/web.h"

namespace tamber::standins {

/// The arguments of a native call. One that is missing reads as none.
class Arguments {
 public:
  Arguments(std::string_view name, const engine::NativeArguments& values) : name(name), values(values) {}

  engine::NativeValue operator[](size_t index) const;
  /// Where an Android request names the method that takes its answer.
  std::string LastText() const { return (*this)[values.size() - 1].Text(); }

  /// The method or entry that was called.
  const std::string_view name;
  const engine::NativeArguments& values;
};

/// The simulated phone and its servers, with which each stand-in registers what it answers to. A handler may
/// return a value or nothing. It owns what it captures: the device lasts as long as the program.
///
///     device.Method("com.example.Api", "ask", [](const Arguments& call) {
///       Answer(call.name, "Receiver", call.LastText(), "yes");
///     });
class Device : public engine::NativeHost {
 public:
  using Route = std::function<engine::LocalAnswer(const engine::LocalRequest&)>;

  /// A static method of an Android class, which thereby exists. A name that ends in "*" takes every method
  /// that begins so and has no handler of its own.
  template <class Call>
  void Method(std::string_view className, std::string_view method, Call call) {
    classes[std::string(className)][std::string(method)] = Wrap(std::move(call));
  }
  /// An iOS entry point; "*" as above.
  template <class Call>
  void Entry(std::string_view entry, Call call) {
    entries[std::string(entry)] = Wrap(std::move(call));
  }
  /// A path of the web server; "*" as above. Any other is a 404.
  void Serve(std::string_view path, Route route) { routes[std::string(path)] = std::move(route); }

  bool HasClass(std::string_view className) const override { return classes.contains(className); }
  /// Both throw for a name that nobody registered, as a missing method does on a phone.
  engine::NativeValue CallStatic(std::string_view className, std::string_view method,
                                 const engine::NativeArguments& arguments) override;
  engine::NativeValue CallEntry(std::string_view entry, const engine::NativeArguments& arguments) override;
  /// Applies the failure that the settings give for the path.
  engine::LocalAnswer Request(const engine::LocalRequest& request) const;

 private:
  using Handler = std::function<engine::NativeValue(const Arguments&)>;
  template <class Value>
  using Named = std::map<std::string, Value, std::less<>>;

  template <class Call>
  static Handler Wrap(Call call) {
    return [call](const Arguments& arguments) mutable -> engine::NativeValue {
      if constexpr (std::is_void_v<decltype(call(arguments))>) {
        call(arguments);
        return {};
      } else {
        return call(arguments);
      }
    };
  }

  Named<Named<Handler>> classes;
  Named<Handler> entries;
  Named<Route> routes;
};

/// For a call that is accepted and has no effect here.
inline void Accept(const Arguments&) {}

/// Runs between two frames, at least that many unscaled seconds from now and never in this frame.
void Later(float seconds, std::function<void()> call);

/// Sends an object the message `method` on a later frame, once, unless the settings give a failure for
/// `request`. An empty method asks for no answer.
void Answer(std::string_view request, std::string object, std::string method, std::string text);

/// The simulated network flag: the setting, and false under --offline.
bool HasNetwork();

}  // namespace tamber::standins
