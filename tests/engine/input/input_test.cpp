/*
 * Feeds raw key and pointer events and reads the state that the next stepped frame makes of them.
 * Events wait until a frame begins, so several can fall into one, and a short press or swipe must
 * still be seen.
 */
#include "engine/input/input.h"

#include "engine/core/environment.h"
#include "support/scene_test.h"

namespace engine::input {
namespace {

TEST(Input, AKeyPressedAndReleasedBetweenFramesIsSeenForExactlyOneFrame) {
  FeedKey(Key::Space, true);
  FeedKey(Key::Space, false);
  EXPECT_FALSE(WentDown(Key::Space));
  StepFrames(1);
  EXPECT_TRUE(WentDown(Key::Space) && IsHeld(Key::Space) && WentUp(Key::Space));
  StepFrames(1);
  EXPECT_FALSE(WentDown(Key::Space) || IsHeld(Key::Space) || WentUp(Key::Space));
}

TEST(Input, ARepeatIsNoNewPressAndLosingTheFocusLetsGo) {
  FeedKey(Key::R, true);
  StepFrames(1);
  // No release came in between, as when a keyboard repeats a held key.
  FeedKey(Key::R, true);
  StepFrames(1);
  EXPECT_TRUE(IsHeld(Key::R) && !WentDown(Key::R));
  FeedReleaseAll();
  StepFrames(1);
  EXPECT_TRUE(WentUp(Key::R) && !IsHeld(Key::R));
}

TEST(Input, ArrowsSteerAsLettersOnThePhoneOnly) {
  for (const bool tv : {false, true}) {
    Env().tv = tv;
    FeedKey(Key::Left, true);
    StepFrames(1);
    EXPECT_TRUE(WentDown(Key::Left));
    EXPECT_EQ(WentDown(Key::A), !tv);
    // Gives the axis time to reach its full value. It steers on both devices, although the letter
    // is reported only off the TV.
    StepSeconds(0.5f);
    EXPECT_EQ(HorizontalAxis(), -1);
    // Without this release the second round's press would pass for a repeat.
    FeedKey(Key::Left, false);
  }
}

TEST(Input, ASwipeWithinOneFrameKeepsBothItsEnds) {
  FeedPointerButton(true, {100, 100});
  FeedPointerButton(false, {400, 100});
  StepFrames(1);
  EXPECT_EQ(CurrentTouch()->phase, Touch::Phase::Began);
  EXPECT_EQ(PointerPosition().x, 100);
  // The release is held over for a frame, so the touch begins at 100 and ends 300 further on.
  StepFrames(1);
  EXPECT_EQ(CurrentTouch()->phase, Touch::Phase::Ended);
  EXPECT_EQ(CurrentTouch()->delta.x, 300);
  StepFrames(1);
  EXPECT_FALSE(CurrentTouch());
}

}  // namespace
}  // namespace engine::input
