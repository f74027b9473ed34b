#include "app/game.h"

#include <stdexcept>

#include "engine/io/resources.h"
#include "support/scene_test.h"

namespace tamber {
namespace {

using testing::HasSubstr;

TEST(Start, AGameThatGetsPastItsLoadingScreenGoesOn) {
  engine::ForgetTemplates();
  StartGame({});
  engine::StepSeconds(70);
  EXPECT_EQ(StartProblem(), std::nullopt);
}

TEST(Start, AGameHeldOnItsLoadingScreenStopsWithALineThatNamesTheScene) {
  // What a cut file can leave: it reads, and holds the managers that the start looks for.
  engine::DefineResource(
      "scenes/game.yaml",
      "extends: Player/Rig\nchildren:\n  - name: Managers\n    Master: {}\n    MapManager: {}\n");
  engine::ForgetTemplates();
  StartGame({});
  engine::StepSeconds(30);
  EXPECT_EQ(StartProblem(), std::nullopt) << "loading takes a while";
  engine::StepSeconds(40);
  EXPECT_THAT(StartProblem(), testing::Optional(HasSubstr("scenes/game.yaml")));
  engine::TakeFaults();
}

TEST(Start, ContentThatTheGameCannotDoWithoutGivesOneLineThatNamesTheFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"scenes/start.yaml", "}{ ["},
      {"Player/Model/roles.yaml", "templates:\n  Player_1: {model: models/roles/none}\n"},
  };
  const std::string start = engine::ReadResource("scenes/start", ".yaml").value();
  for (const auto& [file, text] : cases) {
    engine::DefineResource(file, text);
    engine::ForgetTemplates();
    EXPECT_THAT([] { StartGame({}); }, testing::ThrowsMessage<std::runtime_error>(
                                           testing::AllOf(HasSubstr(file), testing::Not(HasSubstr("\n")))));
    engine::DefineResource("scenes/start.yaml", start);
    engine::TakeFaults();
  }
}

}  // namespace
}  // namespace tamber
