#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// A spinning trophy on the road, worth score.
class WordCup : public engine::Component {
 public:
  static void Describe(engine::Fields<WordCup>& fields);

  int score = 1000;
  bool isRoll = true;

 private:
  void Step() override;
  void WhenTriggered(engine::Collider& other) override;
};

}  // namespace tamber
