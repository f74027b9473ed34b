#pragma once

#include <array>

#include "engine/scene/component.h"

namespace engine {
class SplineFollower;
}  // namespace engine

namespace tamber {

/// On the root of an older piece: generates lines of coins between its start and its end.
class CreateCoins : public engine::Component {
 public:
  static void Describe(engine::Fields<CreateCoins>& fields);

  /// Three times in four: a straight line, or with `isSplined` the first path.
  void CreateCoin();
  void CreateStraightCoin(int count);
  void CreateLeftHalfCoin(int count) { LayLine(count, kHalfOffset); }
  void CreateRightHalfCoin(int count) { LayLine(count, -kHalfOffset); }
  /// An arc, with two level coins at either end.
  void CreateJumpCoin(int count);
  /// By way of `middle`.
  void CreateLeftCoin(int count, engine::Vector3 middle = {});
  void DestroyCoins();

  /// For each path.
  int CoinNums = 0;
  std::vector<engine::Ref<engine::SplineFollower>> splineControllers;
  bool isSplined = false;
  /// Set once the piece has asked for its coins. Neither is read by the patterns.
  bool isFixed = false, isCoexist = true;
  std::array<float, 3> offsetX{2.6f, 0, -2.6f};

 private:
  static constexpr float kHalfOffset = 2.8f;

  engine::Routine Coin(int index);
  engine::Vector3 PointAlong(float fraction) const;
  void LayLine(int count, float offset);
  /// Above `point`.
  void Lay(int index, engine::Vector3 point);
  void Adopt(engine::Ref<engine::SceneObject> coin, engine::Vector3 position, int index, int number);

  /// All pieces share the offset of the straight lines, which changes every few lines.
  static inline int offsetCount = 1;
  static inline int offSetId = 0;
  std::vector<engine::Ref<engine::SceneObject>> coins;
};

}  // namespace tamber
