#pragma once

#include <functional>

#include "bake/models/design.h"

namespace tamber::bake {

/// Finds the part or model that a field names, or fails at that field.
using PartFinder = std::function<const engine::Document&(const Value& name)>;

/// A model or part with the ones that it extends, the most basic first.
using Lineage = std::vector<const engine::Document*>;
Lineage TraceLineage(const engine::Document& definition, const PartFinder& findPart);

/// Adds the shapes of a lineage to a design whose skeleton has its bones.
void ReadShapes(const Lineage& lineage, const Scope& scope, float scale, const PartFinder& findPart,
                Design& design);

}  // namespace tamber::bake
