#pragma once

#include <functional>

#include "bake/models/design.h"

namespace tamber::bake {

/// A map of authored fields, read with the variables of one scope.
struct Entry {
  const engine::Document& document;
  const Scope& scope;

  std::optional<Value> Find(std::string_view name) const;
  float Number(std::string_view name, float fallback) const;
  vec3 Vector(std::string_view name, vec3 fallback) const;
  bool Flag(std::string_view name, bool fallback) const { return Number(name, fallback) != 0; }
};

/// Turns a colour written after a point of a lathe or tube into a finish.
using FinishMaker = std::function<int(vec4 colour)>;

/// Whether a field names a kind of shape or tunes one.
bool IsShapeField(std::string_view name);
/// The entry's flat figure, if it has one.
std::optional<Outline> ReadFigure(const Entry& entry);
/// The entry's solid, or null. `bendy` asks for enough rings to follow a chain of bones.
std::unique_ptr<Primitive> ReadPrimitive(const Entry& entry, bool bendy, const FinishMaker& makeFinish);

}  // namespace tamber::bake
