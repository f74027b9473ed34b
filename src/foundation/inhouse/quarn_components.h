#pragma once

#include <memory>

#include "engine/scene/component.h"

// Small behaviours that designers put on scene objects. All of them follow scaled time.

namespace engine {
class Material;
}

namespace tamber {

/// Spins its object.
class QuarnMonoRotation : public engine::Component {
 public:
  static void Describe(engine::Fields<QuarnMonoRotation>& fields);

  /// The spin goes on from this local rotation.
  void Rest(engine::Vector3 localVec);
  void Rest(const engine::Quaternion& localQuat);

  /// Degrees a second about each local axis.
  engine::Vector3 rotSpeed;

 private:
  void WhenCreated() override { rotCurr = Object().LocalEuler(); }
  void Step() override;

  engine::Vector3 rotCurr;
};

/// Scrolls the texture of its renderer's shared material, and puts it back when destroyed. It switches itself
/// off without a texture to scroll.
class QuarnUVAnim : public engine::Component {
 public:
  static void Describe(engine::Fields<QuarnUVAnim>& fields);

  void SetMaterial(std::shared_ptr<engine::Material> animMaterialVal);
  /// True when there is nothing to scroll.
  bool CheckMaterial() const;
  void Init();
  /// Steps back into the range by one texture width.
  static float GetOffset(float offsetVal, float min, float max);

  /// Texture widths a second.
  engine::Vector2 offsetSpeed{1, 1};
  engine::Vector2 offsetMin{-1, -1};
  engine::Vector2 offsetMax{1, 1};

 private:
  void WhenStarted() override;
  void Step() override;
  void WhenDestroyed() override;

  std::shared_ptr<engine::Material> animMaterial;
  engine::Vector2 defOffset;
  engine::Vector2 currOffset;
};

/// Gives its renderer a place in the drawing order.
class QuarnRenderQueue : public engine::Component {
 public:
  static void Describe(engine::Fields<QuarnRenderQueue>& fields);

  /// The renderer's own copy; logs an error and gives null without a renderer or a material.
  engine::Material* GetMaterial();
  void SetQueue();
  /// Logs the queue.
  void GetQueue();

  int renderQueueBase = 3000;
  bool autoPlay = true;

 private:
  void WhenStarted() override;
};

/// Sets the speed of the whole game when anything enters its box.
class QuarnTimeScaleTrigger : public engine::Component {
 public:
  static void Describe(engine::Fields<QuarnTimeScaleTrigger>& fields);

  void SetTime();
  /// Logs the speed.
  void GetTime();

  float timeCurr = 1;

 private:
  void WhenEnabled() override;
  /// A speed it set and that still holds ends with it, so that a road left halfway leaves none behind.
  void WhenDisabled() override;
  void WhenTriggered(engine::Collider&) override { SetTime(); }

  bool setSpeed = false;
};

}  // namespace tamber
