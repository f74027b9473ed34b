#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "engine/math/quaternion.h"

namespace engine {

class Document;

enum class ClipChannel { Position, Rotation, Scale };

/// One part of one object's local pose over time, blended linearly between its keys.
struct ClipTrack {
  Vector4 Sample(float time) const;

  /// A descendant's name or path; empty for the player's own object.
  std::string target;
  ClipChannel channel = ClipChannel::Position;
  /// Ascending, one for each value. Rotations are quaternions.
  std::vector<float> times;
  std::vector<Vector4> values;
};

/// A message that the player's object is sent when the clip passes a time.
struct ClipEvent {
  float time = 0;
  std::string message;
};

/// A named movement, shared by all who play it.
struct Clip {
  /// Adds a track from a curve for each axis; rotations are Euler angles. The clip grows to hold it.
  void AddCurves(std::string target, ClipChannel channel, const Curve& x, const Curve& y, const Curve& z);

  std::string name;
  float length = 0;
  WrapMode wrap = WrapMode::Default;
  /// What it has no track for returns to rest, instead of staying as the last clip left it.
  bool wholeBody = false;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;
};

/// Clips in their authored order.
struct ClipSet {
  /// A map of inline clips (docs/content.md), or the resource path of a baked set.
  static std::shared_ptr<ClipSet> FromContent(const Document& node);
  /// Throws ContentError.
  static std::shared_ptr<ClipSet> Load(std::string_view path);

  std::vector<std::shared_ptr<const Clip>> clips;
};

}  // namespace engine
