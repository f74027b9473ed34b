#pragma once

#include "engine/ui/picture.h"

namespace tamber {

/// Runs the object's picture through all sprites whose names start alike.
class ImageSpriteAnimation : public engine::Component {
 public:
  static void Describe(engine::Fields<ImageSpriteAnimation>& fields);

  std::string imagePrefix = "finger";
  int m_fps = 5;
  /// Without it the animation ends back on its first frame.
  bool m_loop = true;

 private:
  void WhenCreated() override;
  void Step() override;

  engine::Ref<engine::Picture> m_image;
  std::vector<engine::SpritePtr> m_spriteList;
  bool m_play = false;
  size_t m_curIndex = 0;
  float m_delta = 0;
};

/// Runs the object's picture through an authored list of sprites, either way.
class SpriteAnimation : public engine::Component {
 public:
  static void Describe(engine::Fields<SpriteAnimation>& fields);

  void Play() { IsPlaying = Foward = true; }
  void PlayReverse();
  void Pause() { IsPlaying = false; }
  void Resume() { IsPlaying = true; }
  /// Both go back to the first frame; Rewind plays on from there.
  void Stop();
  void Rewind();
  void SetSprite(int index);
  int FrameCount() const { return int(SpriteFrames.size()); }

  std::vector<engine::SpritePtr> SpriteFrames;
  float FPS = 5;
  bool IsPlaying = false, Foward = true;
  bool AutoPlay = false, Loop = false;
  /// Sizes the picture to each sprite.
  bool isSetNative = false;

 private:
  void WhenCreated() override;
  void Step() override;

  engine::Ref<engine::Picture> ImageSource;
  int mCurFrame = 0;
  float mDelta = 0;
};

}  // namespace tamber
