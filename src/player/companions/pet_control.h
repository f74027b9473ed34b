#pragma once

#include "engine/scene/component.h"

namespace engine {
class ClipPlayer;
}

namespace tamber {

/// A pet on foot, which runs along and takes a break now and then.
class PetControl : public engine::Component {
 public:
  void Jump();
  /// It hops while the runner slides.
  void Slide() { Jump(); }
  engine::Routine PlayJump();

 private:
  void WhenCreated() override;
  void Step() override;

  engine::Ref<engine::ClipPlayer> ani;
  float upTime = 0;
  bool canPlayRun = true;
};

}  // namespace tamber
