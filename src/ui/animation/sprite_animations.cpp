/*
 * Swaps the sprite of the object's picture whenever enough frame time has gathered, by at most one
 * frame a step. One component collects its sprites by prefix when created and plays by itself; the
 * other takes an authored list and is driven by its play, pause and stop calls, which only change
 * the flags and index that its step reads.
 */
#include "ui/animation/sprite_animations.h"

#include "engine/scene/registry.h"
#include "ui/image_util.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(ImageSpriteAnimation)
ENGINE_COMPONENT(SpriteAnimation)

void ImageSpriteAnimation::Describe(Fields<ImageSpriteAnimation>& fields) {
  fields.Add("imagePrefix", &ImageSpriteAnimation::imagePrefix);
  fields.Add("m_fps", &ImageSpriteAnimation::m_fps);
  fields.Add("m_loop", &ImageSpriteAnimation::m_loop);
}

void ImageSpriteAnimation::WhenCreated() {
  m_image = Object().Find<Picture>();
  m_spriteList = ImageUtil::GetSpriteWithPrefix(imagePrefix);
  // An empty list never plays, which also keeps the remainder by the list's size from dividing by
  // zero.
  m_play = !m_spriteList.empty();
}

void ImageSpriteAnimation::Step() {
  if (!m_play || m_fps <= 0) return;
  const float frameSeconds = 1.f / float(m_fps);
  m_delta += DeltaTime();
  if (m_delta <= frameSeconds) return;
  // The rest is carried over: at 5 frames a second, 0.25 s shows one frame and leaves 0.05 s.
  m_delta -= frameSeconds;
  m_curIndex = (m_curIndex + 1) % m_spriteList.size();
  if (m_curIndex == 0) m_play = m_loop;
  m_image->sprite = m_spriteList[m_curIndex];
}

void SpriteAnimation::Describe(Fields<SpriteAnimation>& fields) {
  fields.Add("SpriteFrames", &SpriteAnimation::SpriteFrames);
  fields.Add("FPS", &SpriteAnimation::FPS);
  fields.Add("Foward", &SpriteAnimation::Foward);
  fields.Add("AutoPlay", &SpriteAnimation::AutoPlay);
  fields.Add("Loop", &SpriteAnimation::Loop);
  fields.Add("isSetNative", &SpriteAnimation::isSetNative);
}

void SpriteAnimation::WhenCreated() {
  ImageSource = Object().Find<Picture>();
  if (AutoPlay) Play();
}

void SpriteAnimation::PlayReverse() {
  IsPlaying = true;
  Foward = false;
}

void SpriteAnimation::Stop() {
  mCurFrame = 0;
  SetSprite(0);
  Pause();
}

void SpriteAnimation::Rewind() {
  Stop();
  Play();
}

void SpriteAnimation::SetSprite(int index) {
  // The index is checked and throws outside the list, so Stop and Rewind need at least one frame.
  ImageSource->sprite = SpriteFrames.at(size_t(index));
  if (isSetNative) ImageSource->SetNativeSize();
}

void SpriteAnimation::Step() {
  if (!IsPlaying || FrameCount() == 0) return;
  mDelta += DeltaTime();
  if (mDelta * FPS <= 1) return;
  mDelta = 0;
  const int next = mCurFrame + (Foward ? 1 : -1);
  // Pausing before the index changes leaves the last shown sprite in place.
  if (!Loop && (next < 0 || next >= FrameCount())) return Pause();
  // Adding the count keeps a backward step in range: with 4 frames, -1 becomes 3.
  mCurFrame = (next + FrameCount()) % FrameCount();
  SetSprite(mCurFrame);
}

}  // namespace tamber
