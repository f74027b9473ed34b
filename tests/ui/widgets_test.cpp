#include "foundation/heard_log.h"
#include "foundation/log.h"
#include "foundation/player_utils.h"
#include "ui/image_util.h"
#include "ui/ui_test.h"
#include "ui/widgets/item_widgets.h"
#include "ui/widgets/picture_rows.h"
#include "ui/widgets/swipe_listeners.h"
#include "ui/widgets/time_manager.h"
#include "ui/widgets/ui_universal_view.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;

std::vector<float> ShownAt(const SceneObject& parent) {
  std::vector<float> places;
  for (const SceneObject* child : parent.ChildList()) {
    if (child->IsActiveSelf()) places.push_back(child->Position().x);
  }
  return places;
}

TEST(PictureRows, CentreDigitsDotsAndPips) {
  for (const auto& [name, width] : {std::pair{"d1", 20.f}, {"d2", 14.f}, {"d0", 20.f}}) {
    ImageUtil::AddSprite(name, std::make_shared<Sprite>(Sprite{name, {0, 0, width, 30}}));
  }
  const auto number = Spawn(
      R"({UINumber: {m_listSprite: [A], m_stringName: "d{0}"}, children: [{name: A, image: "", scale: 2}]})");
  number->Find<UINumber>()->init("120");
  EXPECT_THAT(ShownAt(*number), ElementsAre(-17, 0, 17));
  EXPECT_EQ(number->Child(2)->LocalScale(), Vector3::kOne) << "a new digit is drawn at its own size";

  Log::SetPrintLogTypes(PrintLogLevel::Debug);
  const HeardLog log;
  const auto dots = Spawn(
      R"({UIPositionPoint: {m_listNode: [A], m_nodeInterval: 30}, children: [{name: A, image: "", scale: 2}]})");
  dots->Find<UIPositionPoint>()->init(1, 3);
  EXPECT_EQ(dots->Child(2)->LocalScale(), (Vector3{2, 2, 2})) << "a new dot is sized like the first";
  dots->Find<UIPositionPoint>()->init(0, 2);
  EXPECT_THAT(ShownAt(*dots), ElementsAre(-15, 15));
  EXPECT_EQ(log.lines.size(), 5u) << "a line for each dot drawn";

  const auto pips = Spawn(R"(
size: 0
UINodeHelper: {m_MaxCount: 5, m_ImageSize: [30, 30], m_ImageDistance: 10}
children:
  - {name: m_ImageFather}
  - {name: objImageTemplate, image: "", active: false, scale: 3, rotation: [0, 0, 45]})")
                        ->Find<UINodeHelper>();
  pips->RefreshNode(4);
  EXPECT_THAT(ShownAt(*pips->m_ImageFather), ElementsAre(-60, -20, 20, 60));
  pips->RefreshNode(3);
  EXPECT_THAT(ShownAt(*pips->m_ImageFather), ElementsAre(-40, 0, 40));
  const SceneObject& pip = *pips->m_ImageFather->Child(0);
  EXPECT_EQ(pip.LocalScale(), Vector3::kOne);
  EXPECT_LT(Angle(pip.LocalRotation(), Quaternion::kIdentity), 1e-3f) << "a pip stands upright";
}

TEST(PictureRows, StarsFillTheFirstFewAndHideWhereNoSpriteIsSet) {
  const auto stars = Spawn(R"(
UILevelStar: {m_listBlood: [A, B, C], m_stringBlood: item_coin}
children: [{name: A, image: ""}, {name: B, image: ""}, {name: C, image: ""}])")
                         ->Find<UILevelStar>();
  const auto shown = [&] {
    std::string marks;
    for (const Ref<Picture>& star : stars->m_listBlood) marks += star->IsEnabled() ? 'x' : '.';
    return marks;
  };
  for (const auto& [asked, filled, marks] :
       {std::tuple{2, 2, "xx."}, {7, 3, "xxx"}, {-1, 0, "..."}, {0, 0, "..."}}) {
    stars->init(asked);
    EXPECT_EQ(stars->GetBloodNumber(), filled) << asked;
    EXPECT_EQ(shown(), marks) << asked;
  }
  EXPECT_EQ(stars->GetBloodCount(), 3);
  stars->m_stringEmpty = ImageUtil::GetSprite("item_gift_red");
  stars->init(1);
  EXPECT_EQ(shown(), "xxx");
  EXPECT_EQ(stars->m_listBlood[1]->sprite->name, "item_gift_red");
}

/// The message view, its answers in `heard`.
class UniversalView : public testing::Test {
 protected:
  void SetUp() override { StartInterface(); }

  UIUniversalView& Show(const std::string& title, const std::string& cancel, const std::string& sprite = "") {
    UIUniversalView::Show(title, "Ready?", sprite, "Go", cancel,
                          [this](bool ok) { heard += ok ? 'Y' : 'N'; });
    StepFrame();
    return *UIUniversalView::instance;
  }
  static bool Shown(const SceneObject& object) { return object.IsActiveInTree(); }

  std::string heard;
};

TEST_F(UniversalView, TwoButtonsStandApartAndOneStandsInTheMiddle) {
  UIUniversalView& view = Show("Helmet", "Later");
  const Vector3 ok = view.m_buttonOK->LocalPosition(), cancel = view.m_buttonCancel->LocalPosition();
  EXPECT_TRUE(Shown(*view.m_listTwo[0]) && !Shown(*view.m_listOne[0]));
  EXPECT_EQ(view.m_labelCancel->text, "Later");
  EXPECT_EQ(view.m_labelInfo->text, "Ready?");
  EXPECT_EQ(view.m_labelInfoItem->text, "");

  Show("", "");
  EXPECT_TRUE(Shown(*view.m_listOne[0]) && !Shown(*view.m_listTwo[0]));
  EXPECT_EQ(view.m_buttonOK->LocalPosition(), (ok + cancel) / 2);
  EXPECT_FALSE(Shown(*view.m_labelTitle->Object().Parent()));

  Show("Helmet", "Later", "item_helmet");
  EXPECT_EQ(view.m_buttonOK->LocalPosition(), ok) << "both go back where they stood";
  EXPECT_EQ(view.m_buttonCancel->LocalPosition(), cancel);
  EXPECT_EQ(view.m_labelInfoItem->text, "Ready?");
  EXPECT_EQ(view.m_labelInfo->text, "");
  EXPECT_TRUE(Shown(view.m_spriteItem->Object()) && view.m_spriteItem->IsEnabled());
}

TEST_F(UniversalView, ATitleShowsItsLabelEvenWhenItWasHidden) {
  UIUniversalView& view = Show("", "Later");
  view.m_labelTitle->Object().SetActive(false);
  Show("Helmet", "Later");
  EXPECT_TRUE(Shown(view.m_labelTitle->Object()));
  EXPECT_EQ(view.m_labelTitle->text, "Helmet");
}

TEST_F(UniversalView, EachButtonAnswersAndTheViewStaysUntilItsOwnerHidesIt) {
  UIUniversalView& view = Show("Helmet", "Later");
  TapAt(view.m_buttonOK->Find<Picture>()->GetRect().CanvasArea().Center());
  TapAt(view.m_buttonCancel->Find<Picture>()->GetRect().CanvasArea().Center());
  EXPECT_EQ(heard, "YN");
  EXPECT_TRUE(Shown(view.Object()));
  UIUniversalView::Hide();
  StepFrame();
  EXPECT_FALSE(Shown(view.Object()));

  UIUniversalView::Show("", "Ready?", "", "Go", "", {});
  StepFrame();
  view.OnClickOK();
  view.OnClose();
  EXPECT_EQ(heard, "YN") << "a view without a callback answers nobody";
  EXPECT_EQ(FaultCount(), 0);
}

TEST(AutoSort, ClosesTheGapOfAHiddenChild) {
  const auto line = Spawn(R"(
AutoSort: {direct: LeftToRight}
children: [{position: [$x, 0, 0], UISortItem: {}, each: [{x: 330}, {x: 10}, {x: 170}]}])");
  line->Child(2)->SetActive(false);
  EXPECT_THAT(ShownAt(*line), ElementsAre(170, 10));
}

TEST(Swipes, CountOnceWhenSidewaysAndOnlyForTheTopPanel) {
  StartInterface();
  DefineTemplate("UI/A", "{}");
  std::string heard;
  GameHelper::addTouchListener(
      *GameHelper::ShowPanelCustom("A", 0), [&] { heard += "<"; }, [&] { heard += ">"; });
  Drag({0, 0}, {-25, 0});
  Drag({0, 0}, {-15, 0});
  Drag({0, 0}, {100, 100});
  Drag({0, 0}, {100, 50});
  GameHelper::ShowDialogPanel("", {});
  Drag({0, 0}, {-100, 0});
  EXPECT_EQ(heard, "><");
}

TEST(ItemWidgets, FollowTheInventory) {
  StartInterface();
  const auto coins = Instantiate(LoadTemplate("kit/coins"));
  ItemManager::instance->AddItem(ItemID::Coin, 25);
  EXPECT_EQ(coins->FindInChildren<Label>()->text, "25");

  const auto cell = Instantiate(LoadTemplate("kit/cell"))->Find<RewardItemUI>();
  cell->init(ItemID::Role1, 2);
  EXPECT_EQ(cell->m_labNum->text, "x2");
  EXPECT_EQ(cell->m_icon->sprite->name, ItemManager::instance->GetItem(ItemID::Role1)->spriteName);
}

TEST(Images, AMissingSpriteIsAFaultAndAnEmptyNameHides) {
  const auto picture = Spawn("image: item_coin")->Find<Picture>();
  GameHelper::SetSpriteCustom(picture, "");
  EXPECT_TRUE(picture->sprite && !picture->IsEnabled());
  EXPECT_FALSE(ImageUtil::HasImage("nonsense"));
  EXPECT_EQ(FaultCount(), 0);
  GameHelper::SetSpriteCustom(picture, "nonsense");
  EXPECT_EQ(TakeFaults(), 1);
  EXPECT_FALSE(picture->sprite);
}

TEST(Images, FitInsideABoxKeepingTheirShape) {
  for (const auto& [name, size] : {std::pair{"wide", Vector2{200, 100}}, {"tall", Vector2{100, 200}}}) {
    ImageUtil::AddSprite(name, std::make_shared<Sprite>(Sprite{name, {0, 0, size.x, size.y}}));
  }
  const auto wide = Spawn("image: \"\"")->Find<Picture>(), tall = Spawn("image: \"\"")->Find<Picture>();
  GameHelper::SetSpriteCustom(wide, "wide");
  GameHelper::SetSpriteCustom(tall, "tall");
  GameHelper::setScaleBySize(wide, {100, 100});
  GameHelper::setScaleBySize(tall, {100, 100});
  EXPECT_EQ(wide->GetRect().Size(), (Vector2{100, 50}));
  EXPECT_EQ(tall->GetRect().Size(), (Vector2{50, 100}));
}

TEST(Times, ConvertBothWays) {
  EXPECT_EQ(TimeManager::ConvertToSceond("1:02:03"), 3723);
  EXPECT_EQ(TimeManager::ConvertToSceond("1:1:1:1:1"), 0);
  EXPECT_EQ(TimeManager::ConvertToString(100 * 3600 + 123, 1), "100:02:03");
  EXPECT_EQ(TimeManager::ConvertToString(3723, 3), "02:03");
  const DateTime time = DateTime::From(2026, 1, 5, 7, 3, 9);
  EXPECT_EQ(TimeManager::ConvertDateTimeFromBinaryString(std::to_string(time.ticks + INT64_MIN)), time);
  GameHelper::saveTimeByKey("visit", time);
  EXPECT_EQ(PlayerUtils::GetString("visit"), "2026-1-5 7:3:9");
  EXPECT_EQ(GameHelper::getTimeByKey("visit", {}), time);
  PlayerUtils::Save("visit", std::string_view("soon"));
  EXPECT_EQ(GameHelper::getTimeByKey("visit", DateTime::From(2027, 2, 3)), DateTime::From(2027, 2, 3));
}

}  // namespace
}  // namespace tamber
