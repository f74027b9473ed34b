#include "app/game.h"

#include <stdexcept>

#include "engine/io/resources.h"
#include "engine/scene/lifecycle.h"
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

TEST(Start, TheFirstFrameHasNothingOfTheStartToFree) {
  engine::ForgetTemplates();
  StartGame({});
  // Thousands of templates and copies, whose freeing would make the first frame a hitch.
  EXPECT_EQ(engine::Lifecycle::AwaitingFree(), 0u);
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
  const std::string canvas = engine::ReadResource("UI/Canvas", ".yaml").value();
  const std::string title = engine::ReadResource("fonts/title", ".ttf").value();
  const struct {
    const char* file;
    std::string text;
    const char* says;
  } cases[] = {
      {"scenes/start.yaml", "}{ [", "scenes/start.yaml"},
      {"Player/Model/roles.yaml", "templates:\n  Player_1: {model: models/roles/none}\n",
       "Player/Model/roles.yaml"},
      // Cut short after a line, the interface's root still reads, without the tip's place.
      {"UI/Canvas.yaml", canvas.substr(0, canvas.find("  - {name: AlertTipPanel")),
       "UI/Canvas.yaml:5: UIManager: AlertTipPanel is unset"},
      {"fonts/title.ttf", title.substr(0, title.size() / 2), "fonts/title.ttf: the file is cut short"},
  };
  for (const auto& [file, text, says] : cases) {
    SCOPED_TRACE(file);
    const std::string path(file);
    const std::string original =
        engine::ReadResource(path.substr(0, path.rfind('.')), path.substr(path.rfind('.'))).value_or("");
    engine::DefineResource(file, text);
    engine::ForgetTemplates();
    EXPECT_THAT([] { StartGame({}); }, testing::ThrowsMessage<std::runtime_error>(
                                           testing::AllOf(HasSubstr(says), testing::Not(HasSubstr("\n")))));
    engine::DefineResource(file, original);
    engine::TakeFaults();
  }
}

}  // namespace
}  // namespace tamber
