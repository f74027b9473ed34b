#pragma once

#include "bake/models/skeleton.h"

namespace tamber::bake {

enum class Property { Rotation, Position, Scale };

/// One property of one node in its parent's space, at even steps from the clip's start to its end.
struct Channel {
  int node;
  Property property;
  std::vector<vec4> values;  ///< A rotation is x, y, z, w.
};

struct Clip {
  std::string name;
  std::string wrap;
  float seconds = 0;
  std::vector<Channel> channels;
};

/// The authored maps that make a set of clips.
struct ClipSources {
  engine::Document clips;
  engine::Document poses;
  engine::Document always;  ///< Oscillators that run in every clip.
};

/// Samples authored clips, in their written order. Every clip drives all that any of them drives, so that
/// none leaves a limb where another put it. `reach` scales movements.
std::vector<Clip> Animate(const ClipSources& sources, const Skeleton& skeleton, const Scope& scope,
                          float reach);

}  // namespace tamber::bake
