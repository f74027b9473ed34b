#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tamber {

/// Any number of targets, called in the order they were combined. Calling an empty one does nothing.
///
///     CallBack_Void done = [=] { ... };
///     done += {this, &Shop::Refresh};
///
/// `{object, &Class::Method}` made anew equals the earlier one, so it can be removed again; a lambda equals
/// only copies of the callback that holds it. A method of a component, or any other Entity, is skipped once
/// that is destroyed. Any other object must remove itself first.
template <class... Arguments>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class Call>
  requires(!std::same_as<Call, Callback> && std::invocable<Call&, Arguments...>) Callback(Call call) {
    Target target{std::move(call)};
    if (!target.call) return;
    if constexpr (std::is_pointer_v<Call>) target.Identify(call);
    Hold(std::move(target));
  }

  template <class Object, class Method>
  requires std::is_member_function_pointer_v<Method> Callback(Object* object, Method method) {
    Target target{[object, method](Arguments... arguments) { (object->*method)(arguments...); }};
    target.Identify(method);
    if constexpr (std::derived_from<Object, engine::Entity>) {
      target.owner = object->GetId();
    } else {
      target.object = object;
    }
    Hold(std::move(target));
  }

  explicit operator bool() const { return !targets.empty(); }
  bool operator==(const Callback& other) const { return std::ranges::equal(targets, other.targets, Same); }

  /// A target may change or destroy this callback; the call goes on with the targets that it began with.
  void operator()(Arguments... arguments) const {
    for (const Held& target : std::vector(targets)) {
      if (target->IsAlive()) target->call(arguments...);
    }
  }

  Callback& operator+=(Callback other) {
    targets.insert(targets.end(), other.targets.begin(), other.targets.end());
    return *this;
  }
  /// Removes the last occurrence of each of the other's targets.
  Callback& operator-=(Callback other) {
    for (const Held& gone : other.targets) {
      const auto last =
          std::find_if(targets.rbegin(), targets.rend(), [&](const Held& held) { return Same(held, gone); });
      if (last != targets.rend()) targets.erase(std::next(last).base());
    }
    return *this;
  }

 private:
  struct Target {
    template <class Pointer>
    void Identify(Pointer pointer) {
      static_assert(sizeof pointer <= sizeof function);
      std::memcpy(function.data(), &pointer, sizeof pointer);
      named = true;
    }
    bool IsAlive() const { return owner == engine::Entity::Id{} || engine::Entity::Lookup(owner); }

    std::function<void(Arguments...)> call;
    bool named = false;
    std::array<char, 2 * sizeof(void*)> function{};
    const void* object = nullptr;
    engine::Entity::Id owner{};
  };
  using Held = std::shared_ptr<const Target>;

  static bool Same(const Held& a, const Held& b) {
    return a == b || (a->named && b->named && a->function == b->function && a->object == b->object &&
                      a->owner == b->owner);
  }
  void Hold(Target target) { targets.push_back(std::make_shared<const Target>(std::move(target))); }

  std::vector<Held> targets;
};

using CallBack_Void = Callback<>;
using CallBack_Void_B = Callback<bool>;
/// A payment's result: success, charge id, count.
using CallBack_Void_BII = Callback<bool, int, int>;
using CallBack_Void_S = Callback<const std::string&>;
using CallBack_Void_I = Callback<int>;

}  // namespace tamber
