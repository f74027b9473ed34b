#pragma once

#include <set>
#include <string>

#include "engine/io/json.h"
#include "engine/scene/scene_object.h"

namespace tamber {

/// Which kinds of the panel animation family run on the live objects of the panels seen so far.
class MotionsMet {
 public:
  /// Counts a kind that is on its way or holding, on an object that is shown.
  void Note(const engine::SceneObject& panel);
  /// The kinds met, in the family's order.
  engine::Json Report() const;
  std::set<std::string> Missing() const;

 private:
  std::set<std::string> met;
};

}  // namespace tamber
