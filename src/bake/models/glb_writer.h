#pragma once

#include "bake/models/animator.h"
#include "bake/models/mesher.h"

namespace tamber::bake {

/// The bytes of a binary glTF 2.0 file. Everything given is in the game's left-handed space; the file has x
/// negated. `clipSet` is the resource path of the shared clips that the model plays, or empty.
std::string WriteGlb(const Skeleton& skeleton, const std::vector<MeshPart>& parts,
                     const std::vector<Clip>& clips, const std::string& clipSet);

}  // namespace tamber::bake
