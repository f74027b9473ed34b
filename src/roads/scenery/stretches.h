#pragma once

namespace engine {
class SceneObject;
}

namespace tamber {

/// While one lives, a bend built from `stretches` keeps its scenery straight and leaves the bending of it,
/// a mesh or an object at a time, to BendNextAhead. Whoever copies such a piece calls FinishBends first, so
/// only pieces that no other template copies are built under it.
class BendsAhead {
 public:
  BendsAhead();
  ~BendsAhead();
  BendsAhead(const BendsAhead&) = delete;
  BendsAhead& operator=(const BendsAhead&) = delete;
};

/// Bends the next mesh or object left by a piece built under BendsAhead; false once nothing is left.
bool BendNextAhead();
/// Bends at once whatever `piece` has left, so that it can be copied.
void FinishBends(const engine::SceneObject& piece);

}  // namespace tamber
