#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/io/json.h"

namespace tamber {

/// Which values of the authoring enumerations the live objects of a run have shown: the kinds of obstacle
/// animation, particles, sound, activation and result, of track surface, sidewall and interpolation, of
/// pickup groups and camera zones, and of the fall after a rope swing. Every value but none should be met
/// somewhere in play. It also names the components of the road's content that were seen at work.
class KindsMet {
 public:
  /// Looks over what is live now.
  void Note();
  /// Each enumeration's name with the names of its values that were met, in their order.
  engine::Json Report() const;
  /// The values of each enumeration that were never met, none aside.
  std::map<std::string, std::set<std::string>> Missing() const;
  /// The road's fittings, creatures' motions and scene helpers that no live object showed at work.
  std::set<std::string> MissingComponents() const;
  /// Those of them that were live but never seen at work.
  std::set<std::string> IdleComponents() const;

 private:
  template <class Enum>
  void Met(Enum value);
  void NoteComponents();

  std::map<std::string, std::set<int>> met;
  std::set<std::string> componentsLive, componentsMet;
};

}  // namespace tamber
