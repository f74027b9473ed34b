#pragma once

#include "engine/scene/component.h"

namespace engine {
class ClipPlayer;
}

namespace tamber {

/// The equipped pet, which floats beside the runner, joins in its jumps and slides and dodges walls. It is
/// disabled in a run without a pet.
class FairyControl : public engine::Component {
 public:
  enum class OffSetDirection { none, left, right, up, down };

  static void Describe(engine::Fields<FairyControl>& fields);
  static inline engine::Ref<FairyControl> self;

  /// At the start of a run: replaces the last run's pet with the one equipped now.
  void InitFairy();
  void onGotModel(const std::string& modelId, engine::Ref<engine::SceneObject> model);
  void onPlayerShift();
  /// Everything below `root`, but not `root` itself.
  static void ChangeLayer(engine::Ref<engine::SceneObject> root, std::string_view layerName);

  engine::Ref<engine::SceneObject> fairy;
  /// Requests of the runner, cleared once performed.
  bool isFairyJump = false;
  bool isFairySlide = false;
  bool isDrivingTiger = false;
  engine::Vector3 horizontalDelta{15, 0, 0};
  engine::Vector3 verticalDelta{0, 2, 0};
  float delayTime = 1;
  OffSetDirection dir = OffSetDirection::none;

 private:
  void WhenCreated() override;
  void WhenEnabled() override;
  void WhenDisabled() override { CancelAllCalls(); }
  void LateStep() override;
  void WhenTriggered(engine::Collider& other) override;

  /// Now and then it shows off.
  void SetState();
  void Perform(std::string_view key);
  void Dodge();
  bool IsWayClear(float sideways) const;
  engine::Routine HoldDelay();

  engine::Ref<engine::ClipPlayer> anim;
  /// From the runner, along the pet's own axes; so is the dodge, `horizontalPos`.
  engine::Vector3 deltaPos;
  engine::Vector3 horizontalPos;
  bool collisionDetected = false;
  bool isDelay = false;
};

}  // namespace tamber
