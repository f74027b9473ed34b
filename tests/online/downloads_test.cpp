/*
 * Checks how pet models and localized texts are chosen when the preferred source is absent. The
 * model tests start a manager through Pets, which sets the folders and steps some frames, and then
 * load or download against a local server. The text test defines its rows as a resource, selects a
 * channel and reads single keys.
 */
#include "engine/animation/motion.h"
#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/io/packages.h"
#include "engine/io/resources.h"
#include "engine/io/xml.h"
#include "foundation/game_data_manager.h"
#include "online/downloads/localize_manager.h"
#include "online/downloads/model_download_manager.h"
#include "support/scene_test.h"

namespace tamber {
namespace {

using namespace engine;

// Each pet covers one case: 30 has a shipped model, 32 has only a flat figure, and 31 has neither
// but is the one with a pack on the server.
class ModelDownloadTest : public testing::Test {
 protected:
  ModelDownloadTest() {
    for (const char* path : {"pets/shell", "pets/plain", "pets/shipped/pet_30"})
      DefineTemplate(path, "tag: Pet");
    DefineTemplate("pets/flat/pet_32_SkeletonData", "children: [{name: Idle}]");
    SetLocalServer([](const LocalRequest& request) {
      if (request.path != "/packs/pet_31_2.pack") return LocalAnswer{.status = 404, .body = ""};
      // The path joins the item id 31 with the 2 given to Init. The delay of a second leaves time
      // to cancel.
      return LocalAnswer{.body = Package{{{"pet_31.yaml", "tag: Downloaded"}}}.Pack(), .delaySeconds = 1};
    });
  }

  static Ref<ModelDownloadManager> Pets() {
    const auto manager = ModelDownloadManager::GetInstance("pet");
    manager->Init("/packs", "pets/shipped", "pets/shell", "pets/plain", "pets/flat", 2, {30, 31, 32});
    StepFrames(3);
    return manager;
  }
};

TEST_F(ModelDownloadTest, FallsBackFromModelToFigureToDefault) {
  const auto pets = Pets();
  const Ref<Puppet> figure = SceneObject::Create("Figure")->Add<Puppet>();
  EXPECT_TRUE(pets->LoadModel(30, figure).shell->FindChild("petModel"));
  EXPECT_TRUE(pets->LoadModel(32, figure).isSkeletonAni);
  EXPECT_TRUE(figure->Has("Idle"));
  // No pack has been fetched for pet 31 yet, so only the default picture is left, and it differs
  // with and without a figure.
  const ModelResult plain = pets->LoadModel(31, figure);
  EXPECT_FALSE(plain.is3DModel || plain.isSkeletonAni);
  EXPECT_NE(plain.default2DModel, pets->LoadModel(31).default2DModel);
}

TEST_F(ModelDownloadTest, ADownloadReportsItsOutcomeAndIsFoundAgainInTheCache) {
  std::vector<bool> heard;
  const auto pets = Pets();
  const auto download = [&](int itemId) {
    pets->DownloadModel(itemId, [&](bool has) { heard.push_back(has); });
  };
  // Cancelled before its answer arrives, this download must not call back. The two results heard
  // are false for 32, which gets a 404, and true for the second try at 31.
  download(31);
  pets->CancelDownload();
  for (const int itemId : {32, 31}) {
    StepSeconds(2);
    download(itemId);
  }
  StepSeconds(2);
  EXPECT_THAT(heard, testing::ElementsAre(false, true));

  // With the manager destroyed and the server removed, only the cache can still supply the model.
  pets->Object().DestroyNow();
  SetLocalServer({});
  EXPECT_EQ(Pets()->LoadModel(31).shell->Child(0)->tag, "Downloaded");
}

TEST(Localize, TakesTheChannelsTextThenTheDefaultChannelsThenTheCallers) {
  // Channel 7 has two rows: "own" keeps the first text and "more" is added from the second. Its
  // "blank" is empty and falls back to 9999999. "other" exists only under 999999, one digit
  // shorter, so the caller's text is used.
  const std::vector<Localize> rows{{"9999999", {{"own", "default"}, {"blank", "default"}}},
                                   {"7", {{"own", "first"}, {"blank", ""}}},
                                   {"7", {{"own", "second"}, {"more", "merged"}}},
                                   {"999999", {{"other", "not ours"}}}};
  DefineResource("data/localize.xml", ToXml(rows));
  GameDataManager::setVal(G_DataType::Channel_ID, "7");
  for (const auto& [key, text] :
       {std::pair{"own", "first"}, {"more", "merged"}, {"blank", "default"}, {"other", "caller's"}}) {
    EXPECT_EQ(LocalizeManager::GetString(key, "caller's"), text);
  }

  ASSERT_TRUE(LocalizeManager::CreateResCls(Env().dataFolder));
  // Each key appears once, in the order of first appearance, even one that belongs to another
  // channel only.
  EXPECT_THAT(*ReadFile(Env().dataFolder + "/Res.cs"),
              testing::MatchesRegex("[^=]*Res[^=]*own = \"own\"[^=]*blank =[^=]*more =[^=]*other =[^=]*"));
}

}  // namespace
}  // namespace tamber
