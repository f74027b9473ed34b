#pragma once

#include "engine/core/enum_names.h"
#include "roads/triggers/road_trigger.h"

namespace engine {
class ClipPlayer;
}  // namespace engine

namespace tamber {

/// The springboard that throws the runner up to a swinging monkey.
class StartMonkeyJump : public RoadTrigger {
 public:
  static void Describe(engine::Fields<StartMonkeyJump>& fields);

  float gravity = 40;
  float upSpeed = 40;

 private:
  void WhenEnabled() override;
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
  engine::Routine Guard();

  bool isUsed = false;
};

/// What the monkey was authored to do. The swing keeps to its own states; the setting travels with the model.
enum class MonkeyAction { Ready, RoleJump, Swap };
ENGINE_ENUM(MonkeyAction, Ready, RoleJump, Swap)

/// The monkey above the road, who catches the runner, swings it in slow motion and flings it on.
class MonkeyJump : public engine::Component {
 public:
  enum class MonkeyState { Hide, Show, Idle, Catch, Swap };

  static void Describe(engine::Fields<MonkeyJump>& fields);

  engine::Ref<engine::SceneObject> monkey;
  /// The runner hangs from this.
  engine::Ref<engine::SceneObject> monkeyHand;
  /// Older swings name the monkey's model and its fruit; nothing reads them.
  engine::Ref<engine::SceneObject> monkeyModel, fruit;
  /// Of the fling.
  float forwardSpeed = 40;
  float gravity = 40;
  float upSpeed = 40;
  MonkeyAction action = MonkeyAction::Ready;

  /// While set, the role model keeps to its first jump clip.
  static inline bool isReady = false;
  MonkeyState state = MonkeyState::Hide;

 private:
  void WhenCreated() override;
  void WhenEnabled() override { state = MonkeyState::Hide; }
  void WhenStarted() override;
  void WhenDisabled() override { LetGo(); }
  void Step() override;
  engine::Routine Swing();
  void Catch();
  void LetGo();

  engine::Ref<engine::ClipPlayer> ani;
  bool isHolding = false;
  /// The runner's heading in the world, in Euler angles, from before it was caught.
  engine::Vector3 eulerAnger;
};

}  // namespace tamber
