/*
 * Tests how the menu's showcase puts up a model and how the loaders behind it find, download and
 * keep one. UIModelHelper is given an item id, and the GameModelHelper started with the first id
 * of that range supplies the model from a template or from a package of the local server. The
 * loader therefore has to run before init is called. A model's file number is its place in the
 * range plus one, so the fourth role is M4.
 */
#include "engine/io/packages.h"
#include "engine/io/web.h"
#include "engine/scene/registry.h"
#include "ui/models/game_model_helper.h"
#include "ui/models/ui_model_helper.h"
#include "ui/ui_manager.h"
#include "ui/ui_test.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;

// Sits on a model and writes down the messages that reach it, in order. Describe ties each
// message's name to a method, and the registration below lets a template name the type.
struct Listener : Component {
  static void Describe(Fields<Listener>& fields) {
    fields.Message("playSelectRoleAni", &Listener::Hear);
    fields.Message("hideWaterParticle", &Listener::HearWater);
  }
  void Hear(std::string text) { heard.push_back(text); }
  void HearWater() { heard.push_back("water"); }

  std::vector<std::string> heard;
};
ENGINE_COMPONENT(Listener)

Ref<GameModelHelper> StartLoader(int firstId) {
  // Doubled braces come out of fmt::format as {0}, which the loader fills with the model's number,
  // while the single pair takes firstId. The path is the same for every range, so Role1 and Pet1
  // both find test/M1.
  const auto loader = Spawn(fmt::format(
      R"(GameModelHelper: {{m_itemIDStart: {}, modelPath: "test/M{{0}}", assetBundleFileName: "/m/{{0}}"}})",
      firstId));
  StepFrames(2);
  return loader->Find<GameModelHelper>();
}

TEST(MenuModel, AnOlderShowcaseLoadsWithThePlacesThatNothingUses) {
  const auto view =
      Spawn(
          "UIModelHelper: {weaponPos: [2], defaultWeaponPos: [3], packagePos: [4], texturePos: [5], "
          "Menu_TextHatch: true}")
          ->Find<UIModelHelper>();
  EXPECT_EQ(std::tuple(view->weaponPos.size, view->defaultWeaponPos.size, view->packagePos.size,
                       view->texturePos.size, view->Menu_TextHatch),
            std::tuple(2.0f, 3.0f, 4.0f, 5.0f, true));
}

TEST(MenuModel, IsRebuiltOnlyForAnotherItemOrEggState) {
  StartInterface();
  DefineTemplate("test/M1", "{tag: plain, Listener: {}}");
  DefineTemplate("test/M1_1", "tag: egg");
  StartLoader(ItemID::Role1);
  StartLoader(ItemID::Pet1);
  const auto view = Spawn("UIModelHelper: {rolePos: [24]}")->Find<UIModelHelper>();
  view->init(ItemID::Role1);
  const auto model = view->m_model;
  // Names the item that already stands there. The messages are found on the model taken before
  // this call, so it was kept and not built again.
  view->init(ItemID::Role1, false, false, true, 0);
  EXPECT_THAT(model->Find<Listener>()->heard, ElementsAre("100_0_0_1", "water", "water"));
  EXPECT_EQ(model->layer, Layer::UI);
  EXPECT_EQ(model->LocalScale().x, 24);

  // Neighbouring states need different templates, test/M1_1 for the egg and test/M1 for the rest,
  // so each round has to rebuild the model.
  const std::pair<EggState, std::string> stages[] = {{EggState::Hatching, "egg"},
                                                     {EggState::BrokenEgg, "plain"},
                                                     {EggState::Egg, "egg"},
                                                     {EggState::Hatched, "plain"}};
  for (const auto& [state, tag] : stages) {
    view->InitPet(ItemID::Pet1, state);
    EXPECT_EQ(view->m_model->tag, tag);
  }
  // Coming back must not leave a second model beside the first.
  view->Object().SetActive(false);
  view->Object().SetActive(true);
  StepFrames(1);
  EXPECT_EQ(view->Object().ChildCount(), 1);
}

TEST(MenuModel, StandsTheTinyShoesLargerAndAnswersTheDownloadButtonOnce) {
  StartInterface();
  DefineTemplate("test/M6", "{}");
  StartLoader(ItemIDCustom::ShoesStart);
  const auto view = Spawn(R"(
UIModelHelper: {shoesPos: [2], Download: Get}
children: [{name: Get, Button: {}}])")
                        ->Find<UIModelHelper>();
  // The sixth shoe, hence test/M6. The size of 2 in shoesPos comes out as 48, 24 times as much.
  view->init(1505);
  EXPECT_EQ(view->m_model->LocalScale(), Vector3(48, 48, 48));

  // Without a model the button asks for one; offline it only says so, once however often the panel came back.
  view->init(1506);
  ASSERT_FALSE(view->m_model);
  // If each return of the panel added another handler, the single click below would bring up
  // several tips.
  for (int i = 0; i < 3; ++i) {
    view->Object().SetActive(false);
    view->Object().SetActive(true);
  }
  Env().offline = true;
  view->Download->clicked.Raise();
  Env().offline = false;
  EXPECT_EQ(UIManager::instance->AlertTipPanel->ChildCount(), 1);
}

TEST(ModelLoader, DownloadsAMissingModelUnderANewVersionAfterAFailureAndKeepsIt) {
  StartInterface();
  LocalAnswer answer{404};
  // Holds answer by reference, so a later assignment changes what the server replies.
  SetLocalServer([&](const LocalRequest&) { return answer; });
  const auto loader = StartLoader(ItemID::Role1);
  std::vector<int> reports;
  loader->addListener([&](int id) { reports.push_back(id); });
  const auto view = Spawn(
                        "{size: 0, UIModelHelper: {Download: downloadButton}, children: [{name: "
                        "downloadButton, Button: {}}]}")
                        ->Find<UIModelHelper>();
  view->init(ItemID::Role4);
  EXPECT_TRUE(!view->m_model && view->downloadButton->IsActiveSelf());

  view->Download->Click();
  StepSeconds(1);
  // The failed try has raised the version, so the next click asks under a new one.
  EXPECT_EQ(loader->getVersionByItemID(ItemID::Role4), 2);
  answer = {200, Package{{{"M4.yaml", "tag: fetched"}}}.Pack()};
  view->Download->Click();
  StepSeconds(1);
  // A failure is reported as -1, a success with the item's id.
  EXPECT_THAT(reports, ElementsAre(-1, ItemID::Role4));

  // The server fails again, so the model can only come from what was kept. Index 3 counts from 0
  // and means Role4.
  answer = {404};
  loader->InitModels();
  StepSeconds(1);
  EXPECT_EQ(loader->loadModle(3, false, 0, false).modelObj->tag, "fetched");
}

TEST(ModelLoader, FetchesEveryPackageAtTheStartWhenManualButLoadsThemOnlyOneByOne) {
  StartInterface();
  int requests = 0;
  SetLocalServer([&](const LocalRequest& request) {
    ++requests;
    // The path's last part is the number: a request for /m/3 gets a package that holds M3.yaml.
    const std::string name = "M" + request.path.substr(request.path.rfind('/') + 1);
    return LocalAnswer{200, Package{{{name + ".yaml", "tag: fetched"}}}.Pack()};
  });
  const auto loader =
      Spawn(R"(GameModelHelper: {m_itemIDStart: 100, modelPath: "test/M{0}", assetBundleFileName: )"
            R"("/m/{0}", m_loadType: Manually})")
          ->Find<GameModelHelper>();
  StepFrames(1);
  ASSERT_TRUE(
      StepUntil([&] { return requests == loader->getCount() && loader->getLoadCount() == requests; }));
  EXPECT_GT(loader->getCount(), 1);
  for (int i = 0; i < loader->getCount(); ++i) EXPECT_FALSE(loader->HasModel(ItemID::Role1 + i));

  // Takes the package fetched at the start, so the request count stays as it was, and Role3 alone
  // gains a model.
  loader->DownloadAsset(ItemID::Role3);
  StepSeconds(1);
  EXPECT_EQ(requests, loader->getCount());  // from the cache
  EXPECT_TRUE(loader->HasModel(ItemID::Role3));
  EXPECT_FALSE(loader->HasModel(ItemID::Role2));
}

TEST(ModelLoader, HasEveryShippedItemBuiltIn) {
  StartInterface();
  Instantiate(LoadTemplate("managers/model_loaders"));
  StepFrames(2);
  // The casts give the list a single type, since its entries are not all plain integers.
  for (const int firstId : {int(ItemID::Role1), int(ItemID::Pet1), ItemIDCustom::ShoesStart}) {
    const auto loader = GameModelHelper::getGameModelHelperByItemIDStart(firstId);
    EXPECT_TRUE(loader->getCount() > 0 && loader->isAllLoaded()) << firstId;
  }
}

}  // namespace
}  // namespace tamber
