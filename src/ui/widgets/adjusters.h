#pragma once

#include "engine/animation/motion.h"

namespace tamber {

/// Gives its object another scale and place on a screen shaped like a tablet's.
class PictureRectTransformAdaptive : public engine::Component {
 public:
  static void Describe(engine::Fields<PictureRectTransformAdaptive>& fields);

  engine::Vector3 m_IpadSize = engine::Vector3::kOne;
  engine::Vector3 m_IpadPos;

 private:
  void WhenCreated() override;
};

/// Keeps the object's material in a render queue.
class RenderQ : public engine::Component {
 public:
  static void Describe(engine::Fields<RenderQ>& fields);

  int renderQueue = 3100;

 private:
  void WhenCreated() override { Apply(); }
  void Step() override;
  void Apply();

  int PrerenderQueue = 0;
};

/// The motions under an object, in the order in which they start.
class QuarnTweenMovie : public engine::Component {
 public:
  static void Describe(engine::Fields<QuarnTweenMovie>& fields);

  void AutoFill();

  std::vector<engine::Ref<engine::Motion>> animList;
};

}  // namespace tamber
