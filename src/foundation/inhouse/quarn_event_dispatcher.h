#pragma once

#include <any>
#include <string>
#include <string_view>

#include "foundation/callbacks.h"

namespace tamber {

/// An event of one fixed shape, passed by value.
struct QuarnEvent {
  /// A payload that is no text, number or scene object shows as the name of its type.
  std::string ToString() const;

  std::string name;
  int int1 = 0;
  int int2 = 0;
  float float1 = 0;
  float float2 = 0;
  std::string string1;
  std::string string2;
  std::any obj;
};

using QuarnEventDelegate = Callback<QuarnEvent>;

/// Events by name, for listeners of the scene and then global ones. Unlike with GameEventDispatcher, a
/// listener added during a dispatch is called by it.
class QuarnEventDispatcher {
 public:
  static void AddListener(std::string_view evt, QuarnEventDelegate callback, bool scopeGlobal = false);
  /// From both scopes. During a dispatch it waits for the end, unless `isNow`.
  static void RemoveListener(std::string_view evtName, QuarnEventDelegate callback, bool isNow = false);
  static void ClearSceneListeners();

  static QuarnEvent GetEvent(std::string nameStr) { return {std::move(nameStr)}; }
  static void Dispatch(QuarnEvent evt);
  static void Dispatch(std::string nameStr) { Dispatch(GetEvent(std::move(nameStr))); }
  static void Dispatch(std::string nameStr, int int1, int int2) {
    Dispatch(QuarnEvent{std::move(nameStr), int1, int2});
  }
  static void Dispatch(std::string nameStr, float float1, float float2) {
    Dispatch(QuarnEvent{.name = std::move(nameStr), .float1 = float1, .float2 = float2});
  }
  static void Dispatch(std::string nameStr, std::string string1, std::string string2) {
    Dispatch(
        QuarnEvent{.name = std::move(nameStr), .string1 = std::move(string1), .string2 = std::move(string2)});
  }
  static void Dispatch(std::string nameStr, int int1, int int2, float float1, float float2,
                       std::string string1, std::string string2, std::any obj) {
    Dispatch(QuarnEvent{std::move(nameStr), int1, int2, float1, float2, std::move(string1),
                        std::move(string2), std::move(obj)});
  }
};

}  // namespace tamber
