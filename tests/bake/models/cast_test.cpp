/*
 * Bakes the two clip sets found under "content" and reads each result back through Glb. Every
 * animation is then checked on its own: a search by its name has to reach it first, and its wrap
 * mode has to agree with the expected names. The two sliding clips must also last 0.8 seconds.
 */
#include <gtest/gtest.h>

#include "bake/models/glb.h"
#include "bake/models/model_file.h"

namespace tamber::bake {
namespace {

TEST(RoleClips, EveryNameFindsItsOwnClipAndOnlyStatesLoop) {
  const std::set<std::string> loops = {
      "Idle",        "Run",    "Run_turnround", "Run_makeface", "HitAss",      "Tamber2Run",
      "Acc",         "Titan",  "WalkSlow",      "JumpInSky",    "Coast",       "Fly",
      "Fly2",        "Fly3",   "DriveTiger",    "Swim",         "游泳_狗刨式", "游泳_蛙泳式",
      "骑海豹_骑行", "带球跑", "守门待机",      "左右移动",     "Pose2"};
  for (const char* name : {"biped", "lomas"}) {
    const Glb set(ClipSetFile("content", name).Bake());
    for (const tinygltf::Animation& clip : set.animations) {
      // The game plays the first clip whose name contains the key.
      const auto holdsKey = [&](const auto& other) {
        return other.name.find(clip.name) != std::string::npos;
      };
      // A name contains itself, so the search always finds something to dereference. A clip
      // Run_makeface stored ahead of Run would fail here, because a search for Run would stop at
      // it.
      EXPECT_EQ(std::ranges::find_if(set.animations, holdsKey)->name, clip.name);
      const bool state = loops.contains(clip.name) || clip.name.starts_with("Sit") ||
                         clip.name.find("循环") != std::string::npos;
      // Checked both ways: a clip that loops without being listed fails just like a listed one
      // that does not.
      EXPECT_EQ(Glb::Wrap(clip) == "loop", state) << clip.name;
      if (clip.name == "Slide" || clip.name == "游泳下滑") {
        EXPECT_FLOAT_EQ(set.Seconds(clip), 0.8f) << "the clip's length is the time of a slide";
      }
    }
  }
}

}  // namespace
}  // namespace tamber::bake
