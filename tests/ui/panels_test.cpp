/*
 * Drives panels, dialogs, tips and the TV remote's focus through calls, keys and taps, then checks
 * what is shown, focused and answered. Panels for the stack and remote tests come from templates
 * that Define builds around TestPanel; GameHelper shows them, and UIManager and IptvManager are
 * then asked for the order and the focus. Both managers are reached through static instances, so
 * the interface has to be up first. Time is stepped by hand, which lets a test look at an
 * animation or a delayed change of focus at a chosen moment.
 */
#include "engine/io/native.h"
#include "engine/scene/registry.h"
#include "engine/ui/containers.h"
#include "platform/tovarin_sdk.h"
#include "ui/dialog_ui.h"
#include "ui/iptv_manager.h"
#include "ui/purchase/game_helper_interface.h"
#include "ui/ui_test.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;

// Gives the test templates a panel whose part in handling the remote can be steered and watched.
struct TestPanel : IptvPanel {
  static void Describe(Fields<TestPanel>& fields) {
    fields.Extends<IptvPanel>();
    // Binds the method to a name, so that a template can write click: OnClose, as panel B does in
    // the remote tests.
    fields.Message("OnClose", &TestPanel::OnClose);
  }
  void OnClose() {
    // Names the phone path even on a TV, where the call finds the panel under iptvUI instead. The
    // true has the panel destroyed rather than kept, so references to it turn null.
    GameHelper::HidePanelCustom("currentUI/" + UIManager::GetPanelTemplateName(Object()), true);
  }
  // Returning true claims the key for the panel, and the focus then stays where it is.
  bool OnPressedDown() override { return keepsDown; }
  void OnHoldRight() override { ++holds; }

  bool keepsDown = false;
  int holds = 0;
};
ENGINE_COMPONENT(TestPanel)

void Define(const std::string& name, const std::string& children = "[]") {
  // Template paths carry a leading UI/ that panel paths leave out. The children are spliced in as
  // text, so they must be a list in template syntax; the default is an empty one.
  DefineTemplate("UI/currentUI/" + name, "{stretch: all, TestPanel: {}, children: " + children + "}");
}

// Needs a started interface, since the instance is dereferenced at once.
UIManager& Manager() { return *UIManager::instance; }
// For tests started as a TV with a panel on show: the manager and the focused control are both
// dereferenced.
std::string Focused() { return IptvManager::Instance->Focused()->Object().name; }

// UIManager and the remote each keep a list of panels, and the two have to stay in step while
// panels are raised and closed.
TEST(PanelStack, APanelShownAgainComesToTheTopOfBothStacksAndBackGoesDownThem) {
  StartInterface(true);
  Define("A", "[{name: a, size: 10, Button: {}}]");
  Define("B", "[{name: b, size: 10, Button: {}}]");
  // The template exists only as currentUI/A, yet the panel is prepared as iptvUI/A, the name that
  // a TV looks for. Showing currentUI/A below therefore gets this same object.
  Manager().PrefarePanel("iptvUI/A");
  const auto a = Manager().GetPanel("iptvUI/A");
  EXPECT_FALSE(a->IsActiveSelf() || Manager().GetTopPanel());
  EXPECT_EQ(GameHelper::ShowPanelCustom("currentUI/A", 0), a);
  const auto b = GameHelper::ShowPanelCustom("currentUI/B", GameHelper::Above(500));
  EXPECT_EQ(Focused(), "b");
  // A is already shown, so this raises it instead of adding it again: the list turns from A, B to
  // B, A and still holds two.
  GameHelper::ShowPanelCustom("currentUI/A", 1000);
  EXPECT_THAT(Manager().showUIList, ElementsAre(b, a));
  EXPECT_GT(a->SiblingIndex(), b->SiblingIndex());
  EXPECT_EQ(Manager().GetTopPanelZ(), 1000);
  EXPECT_EQ(IptvManager::Instance->PanelList().size(), 2u);
  EXPECT_EQ(Focused(), "a");

  PressKey(Key::Escape);
  // The closed panel is destroyed, so the reference reads as null, and the top order falls from
  // 1000 back to B's 500.
  EXPECT_FALSE(a);
  EXPECT_EQ(Manager().GetTopPanelZ(), 500);
  EXPECT_EQ(Focused(), "b");
  PressKey(Key::Escape);
  EXPECT_TRUE(Manager().showUIList.empty());
  EXPECT_TRUE(IptvManager::Instance->PanelList().empty());
}

TEST(PanelStack, ReusesAPreparedPanelAndPoolsASceneChildThatItHides) {
  StartInterface();
  Define("A");
  Define("B");
  // Going back with no panel open must leave the interface usable for the steps that follow.
  PressKey(Key::Escape);

  Manager().PrefarePanel("currentUI/A");
  const auto prepared = Manager().GetPanel("currentUI/A");
  ASSERT_TRUE(prepared);
  EXPECT_FALSE(prepared->IsActiveSelf());
  // Preparing builds the panel inactive and keeps it off the list; the first show then takes the
  // prepared object instead of building another.
  EXPECT_TRUE(Manager().showUIList.empty());
  EXPECT_EQ(GameHelper::ShowPanelCustom("currentUI/A", 0), prepared);

  const auto child = Spawn("{name: Side}");
  child->SetParent(Manager().UIRoot);
  // Side was put under the root by hand, not shown through the manager. Hiding it without
  // destroying it makes it one that the manager can find and show again by name.
  Manager().HidePanel("Side", false);
  EXPECT_EQ(Manager().GetPanel("Side"), child);
  EXPECT_EQ(Manager().ShowPanel("Side", 300), child);
  EXPECT_EQ(Manager().GetTopPanelZ(), 300);

  const auto b = GameHelper::ShowPanelCustom("currentUI/B", 0);
  EXPECT_EQ(Manager().GetTopPanel(0), b);
  // The index counts down from the top in the order of showing: 0 is B, 1 is Side, 2 is A, and 3
  // is past the end and gives null. B is on top although its order of 0 is below Side's 300.
  EXPECT_EQ(Manager().GetTopPanel(2), prepared);
  EXPECT_FALSE(Manager().GetTopPanel(3));
}

TEST(PanelStack, ReportsAnUnknownPanelByNameAndForgetsADestroyedOne) {
  StartInterface();
  Define("A");
  const auto a = GameHelper::ShowPanelCustom("currentUI/A", 0);
  std::string said;
  // The listener writes to a local string, so it is removed as soon as the failing call is over.
  const int listener =
      AddLogListener([&](LogLevel, std::string_view text, std::string_view) { said += text; });
  EXPECT_FALSE(GameHelper::ShowPanelCustom("currentUI/Nowhere", 0));
  RemoveLogListener(listener);
  // The failed show raises exactly one fault, and the panel already on the list stays there.
  EXPECT_EQ(TakeFaults(), 1);
  EXPECT_THAT(said, testing::HasSubstr("currentUI/Nowhere"));
  EXPECT_THAT(Manager().showUIList, ElementsAre(a));

  // No hide call tells the manager about this. The list must drop the panel all the same, and the
  // next show must build a new one rather than return the dead one.
  a->DestroyNow();
  EXPECT_FALSE(Manager().GetTopPanel());
  EXPECT_TRUE(GameHelper::ShowPanelCustom("currentUI/A", 0));
}

TEST(PanelStack, NewPanelsAreStretchedToTheScreensShapeAlongItsLongerSide) {
  // Against the reference of 720 x 1280, a 720 x 1600 screen has 1600 / 1280 = 1.25 times the
  // height and the same width, so y is stretched. At 900 x 1280 it is x, by 900 / 720 = 1.25. A
  // 360 x 640 screen has the reference's shape at half its size, so nothing is stretched.
  const std::pair<Vector2, Vector3> kCases[] = {
      {{720, 1600}, {1, 1.25f, 1}}, {{900, 1280}, {1.25f, 1, 1}}, {{360, 640}, {1, 1, 1}}};
  for (const auto& [screen, stretch] : kCases) {
    // Set before the root is spawned, so that the manager meets this size from the start.
    Env().screenSize = screen;
    const auto root = Spawn("{Canvas: {referenceSize: [720, 1280]}, UIManager: {isAutoScale: true}}");
    EXPECT_THAT(root->Find<UIManager>()->GetScale(), IsNear(stretch, 1e-5f)) << screen.x << "x" << screen.y;
    // Takes this manager away before the next size spawns its own.
    root->DestroyNow();
  }
}

TEST(PanelStack, ATvTakesItsOwnTemplateOrElseThePhones) {
  StartInterface(true);
  Define("A");
  Define("B");
  // B gets a TV template beside its phone one; A has none and falls back to the phone's.
  DefineTemplate("UI/iptvUI/B", "{extends: UI/currentUI/B, tag: tv}");
  GameHelper::ShowPanelCustom("currentUI/A", 0);
  // The fallback decides where the template comes from, not what the panel is called: it is still
  // found as iptvUI/A.
  EXPECT_TRUE(Manager().GetPanel("iptvUI/A"));
  EXPECT_FALSE(Manager().GetPanel("currentUI/A"));
  EXPECT_EQ(GameHelper::ShowPanelCustom("currentUI/B", 0)->tag, "tv");
}

TEST(PanelStack, WithoutTheRemoteManagerLaterHidesNameThePhonePath) {
  StartInterface(true);
  Define("A");
  GameHelper::ShowPanelCustom("currentUI/A", 0);
  // With this object gone IsIptv turns false, and paths are no longer translated to iptvUI.
  IptvManager::Instance->Object().DestroyNow();
  ASSERT_FALSE(GameHelper::IsIptv());
  std::string said;
  const int listener =
      AddLogListener([&](LogLevel, std::string_view text, std::string_view) { said += text; });
  GameHelper::HidePanelCustom("currentUI/A", false);
  RemoveLogListener(listener);
  EXPECT_THAT(said, testing::HasSubstr("currentUI/A"));
  // The hide looked for currentUI/A, which names no shown panel, so it logged that path and the
  // panel shown as iptvUI/A stays open.
  EXPECT_TRUE(Manager().GetPanel("iptvUI/A")->IsActiveSelf());
}

TEST(Dialog, AnswersEachQueuedMessageOnceAndShowsItsOwnPrice) {
  StartInterface();
  std::vector<std::string> answers;
  const auto ask = [&](std::string text, int payId, std::string button = {}) {
    // The text is captured by copy because the answer runs after ask has returned; the list of
    // answers lives as long as the test.
    DialogUI::ShowDialog(
        text, [&, text](bool yes) { answers.push_back(text + (yes ? "+" : "-")); }, true, payId, button);
  };
  ask("a", DialogAttr::kNoPrice);
  for (const int row : {11, 15, 40}) ask(std::to_string(row), row);
  ask("b", DialogAttr::kOwnButtonText, "好");

  std::vector<std::string> labels;
  // Ends when no message is left, so each pass has to close one. Counting from 1, the odd ones (a,
  // 15, b) are confirmed and the even ones (11, 40) are dismissed.
  while (const Ref<DialogUI> dialog = DialogUI::instance) {
    labels.push_back(dialog->btnText->text);
    if (labels.size() % 2 == 0) {
      PressKey(Key::Escape);
    } else {
      dialog->OnButtonConfirmClicked();
      // A second click on the same dialog must neither repeat the answer nor confirm the next
      // message in line.
      dialog->OnButtonConfirmClicked();
    }
  }
  // Expected labels take their amounts from the price table, so they follow a changed amount. Row
  // 11 is labelled in coins, 15 in diamonds and 40 in money.
  const auto price = [](int row) { return *PayConfigManager::getPayConfig(row); };
  EXPECT_THAT(labels, ElementsAre("购买", fmt::format("{}金币购买", price(11).priceInCoin),
                                  fmt::format("{}钻石购买", price(15).priceInDiamond),
                                  fmt::format("{:g} 万购买", price(40).priceInMoney), "好"));
  EXPECT_THAT(answers, ElementsAre("a+", "11-", "15+", "40-", "b+"));
}

TEST(Dialog, ShowsAMessageThatAnAnswerAsksFor) {
  StartInterface();
  // The second message is asked for while the first is still being answered. It has to come up and
  // not be closed along with the first.
  DialogUI::ShowDialog("first", [](bool) { DialogUI::ShowDialog("second", {}); });
  StepSeconds(0.5f);
  // Taps the button's centre on the canvas, so the press also has to land on the button, which a
  // direct call of the handler would not check.
  TapAt(DialogUI::instance->buttonConfirm2->GetRect().CanvasArea().Center());
  EXPECT_EQ(DialogUI::instance->DialogText->text, "second");
  // The dialog is on the list once, not once for each message.
  EXPECT_EQ(Manager().showUIList.size(), 1u);
}

TEST(Dialog, PutAwayUnansweredItAnswersNoAndComesBackWithTheNextMessage) {
  StartInterface();
  std::vector<std::string> answers;
  const auto ask = [&](std::string text) {
    DialogUI::ShowDialog(text, [&, text](bool yes) { answers.push_back(text + (yes ? "+" : "-")); });
  };
  ask("first");
  ask("second");
  // As the start of a run puts away what the menus left open.
  GameHelper::HidePanelCustom("currentUI/DialogUI", false);
  // Hiding the panel answers no for the message on show; the second one stays in line without an
  // answer.
  EXPECT_THAT(answers, ElementsAre("first-"));
  // Asking again brings the dialog back, but with the older second message first, and the third
  // waits its turn.
  ask("third");
  ASSERT_TRUE(DialogUI::instance);
  EXPECT_EQ(DialogUI::instance->DialogText->text, "second");
  DialogUI::instance->OnButtonConfirmClicked();
  EXPECT_EQ(DialogUI::instance->DialogText->text, "third");
  EXPECT_THAT(answers, ElementsAre("first-", "second+"));
}

TEST(Dialog, FollowsTheCarrierAndTheVideoOffer) {
  StartInterface();
  struct Flow : GameHelperInterface {
    // Offers a video at position 1 alone. It is reported as watched at once, so the reward arrives
    // within the click.
    bool IsCanPlayVideo(int position) override { return position == 1; }
    void AndroidPlayVideo(int, CallBack_Void_B watched) override { watched(true); }
    void ShowShopUI() override { ++shops; }
    int shops = 0;
  };
  const auto flow = std::make_shared<Flow>();
  GameHelperManager::instance->SetUIInterface(flow);
  // Claims to have whatever class is asked for and gives a value for getChannelId alone, which is
  // enough to make IsCU true.
  struct UnicomPhone : NativeHost {
    bool HasClass(std::string_view) const override { return true; }
    NativeValue CallStatic(std::string_view, std::string_view method, const NativeArguments&) override {
      return method == "getChannelId" ? NativeValue("2000000") : NativeValue();
    }
    NativeValue CallEntry(std::string_view, const NativeArguments&) override { return {}; }
  };
  SetNativeHost(std::make_shared<UnicomPhone>());
  Spawn("TovarinSDK: {}");
  // Stops the test here if the fake channel is not recognised, since the checks below are meant
  // for that carrier.
  ASSERT_TRUE(TovarinSDK::IsCU());
  std::vector<bool> answers;
  const auto offer = [&](bool mayOpenShop) {
    DialogUI::ShowDialog(
        "钻石不足", [&](bool yes) { answers.push_back(yes); }, true, DialogAttr::kNoPrice, {}, mayOpenShop,
        ItemID::None, true);
  };
  // The two offers differ only in whether confirming may open the shop.
  offer(true);
  offer(false);

  const Ref<DialogUI> dialog = DialogUI::instance;
  EXPECT_EQ(dialog->imgCloseBtn->sprite->name, "UI_moban_guanbi2");
  EXPECT_FALSE(dialog->imgCloseBtn->Object().IsActiveSelf());
  EXPECT_TRUE(dialog->objAndroidVideoBtn->IsActiveSelf());
  // With the video button on show, the confirm button stands at its second position.
  EXPECT_EQ(dialog->buttonConfirm2->Object().LocalPosition(), dialog->m_BuyBtnPosTwo);
  const int diamonds = ItemManager::CountOf(ItemID::Diamond);
  dialog->OnClickAndroidVideoBtn();
  // The video pays 10 diamonds without answering the question, so the same dialog stays open.
  EXPECT_EQ(ItemManager::CountOf(ItemID::Diamond), diamonds + 10);
  EXPECT_EQ(DialogUI::instance, dialog);

  // The first offer may open the shop, so confirming does that and answers no. The second may not:
  // confirming answers yes, and the shop count stays at 1.
  dialog->OnButtonConfirmClicked();
  DialogUI::instance->OnButtonConfirmClicked();
  EXPECT_THAT(answers, ElementsAre(false, true));
  EXPECT_EQ(flow->shops, 1);
}

TEST(Dialog, OnATvTheRemoteStartsOnTheFreeVideoRatherThanOnAConfirmThatSpends) {
  StartInterface(true);
  struct Flow : GameHelperInterface {
    bool IsCanPlayVideo(int) override { return videos; }
    void AndroidPlayVideo(int, CallBack_Void_B watched) override { watched(true); }
    bool videos = true;
  };
  const auto flow = std::make_shared<Flow>();
  GameHelperManager::instance->SetUIInterface(flow);
  std::vector<bool> answers;
  const int diamonds = ItemManager::CountOf(ItemID::Diamond);
  // With a video to watch, the centre key lands on the video button and earns 10 diamonds. Without
  // one it lands on the confirm button and answers yes.
  for (const bool videos : {true, false}) {
    flow->videos = videos;
    DialogUI::ShowDialog("钻石不足，是否花费2 万购买？", [&](bool yes) { answers.push_back(yes); });
    // The focus is read a frame later, as a panel's wished control is not taken up at the moment
    // of showing.
    StepFrames(1);
    EXPECT_EQ(Focused(), videos ? "objAndroidVideoBtn" : "buttonConfirm2");
    PressKey(Key::RemoteCenter);
    // The video's diamonds leave the question open.
    if (videos) PressKey(Key::Escape);
  }
  EXPECT_EQ(ItemManager::CountOf(ItemID::Diamond), diamonds + 10);
  // The no comes from Escape after the video, the yes from the confirm button in the second pass.
  EXPECT_THAT(answers, ElementsAre(false, true));
}

TEST(Dialog, OffersToTakeWhatNeedsNoValidation) {
  StartInterface();
  struct Unvalidated : GameHelperInterface {
    bool UseValidateUI() override { return false; }
  };
  GameHelperManager::instance->SetUIInterface(std::make_shared<Unvalidated>());
  DialogUI::ShowDialog(
      "a", [](bool) {}, true, DialogAttr::kNoPrice);
  DialogUI::ShowDialog(
      "b", [](bool) {}, true, 15);
  // Without validation the label says take where it would otherwise say buy, both for a plain
  // message and for one with a price.
  EXPECT_EQ(DialogUI::instance->btnText->text, "领取");
  DialogUI::instance->OnButtonConfirmClicked();
  EXPECT_EQ(DialogUI::instance->btnText->text,
            fmt::format("{}钻石领取", PayConfigManager::getPayConfig(15)->priceInDiamond));
}

TEST(Tips, ThatComeTogetherRiseOneAfterAnotherAndGoAway) {
  StartInterface();
  // The model for the tips is doubled in size only while they are made; a tip must have a scale of
  // 1 regardless.
  Manager().AlertTip->SetLocalScale({2, 2, 2});
  for (int i = 0; i < 3; ++i) GameHelper::Tip("提示");
  const auto tips = Manager().AlertTipPanel->Children();
  Manager().AlertTip->SetLocalScale(Vector3::kOne);
  EXPECT_EQ(tips[0]->LocalScale(), Vector3::kOne);
  // The later ones start lower, so as to rest below the earlier ones.
  const float starts[] = {tips[0]->LocalPosition().y, tips[1]->LocalPosition().y, tips[2]->LocalPosition().y};
  EXPECT_EQ(starts[0], 100);
  EXPECT_LT(starts[2], starts[1]);
  EXPECT_LT(starts[1], starts[0]);
  StepSeconds(0.5f);
  // Half a second in, the staggers of 0.2 and 0.4 seconds are over and the one of 0.6 is not, so
  // the first two have left their starts while the third still waits.
  EXPECT_GT(tips[0]->LocalPosition().y, tips[1]->LocalPosition().y);
  EXPECT_GT(tips[1]->LocalPosition().y, starts[1]);
  EXPECT_EQ(tips[2]->LocalPosition().y, starts[2]);
  StepSeconds(2.1f);
  EXPECT_EQ(Manager().AlertTipPanel->ChildCount(), 0);
  GameHelper::Tip("提示");
  // With the earlier tips gone the stagger is back to 0.2 seconds, so after 0.3 the new tip has
  // already left its start at 100.
  StepSeconds(0.3f);
  EXPECT_GT(Manager().AlertTipPanel->Child(0)->LocalPosition().y, 100);
}

TEST(Tips, ThatWereTakenAwayEarlyDelayNoLaterTip) {
  StartInterface();
  GameHelper::Tip("提示");
  Manager().AlertTipPanel->Child(0)->Destroy();
  // Gives the removal a frame to take effect, so that Child(0) below is the new tip.
  StepFrames(1);
  GameHelper::Tip("提示");
  const Ref<SceneObject> tip = Manager().AlertTipPanel->Child(0);
  const float start = tip->LocalPosition().y;
  // The start is not lowered for the tip that was taken away. Nor is the stagger longer: after 0.3
  // seconds a wait of 0.2 is over, while one of 0.4 would still hold the tip.
  EXPECT_EQ(start, Manager().defaultFromPos.y);
  StepSeconds(0.3f);
  EXPECT_GT(tip->LocalPosition().y, start);
}

TEST(Tips, ThatListManyGoodsRestWithTheirTopOnTheScreen) {
  StartInterface(true);
  // Shown alone, a tip comes to rest after its stagger and half its time.
  const float rest = 0.2f + Manager().defaultTime / 2 - 0.05f;
  std::string goods;
  for (int i = 0; i < 14; ++i) goods += "恭喜你获得角色x1\n";
  GameHelper::Tip(goods);
  StepSeconds(rest);
  const auto top = [] { return UiRect::Of(*Manager().AlertTipPanel->Child(0)).CanvasArea().Max().y; };
  // The canvas has its origin at the centre, so half its height is the top edge. The tall tip must
  // end at most 20 below that edge and not above it.
  EXPECT_LE(top(), CanvasSize().y / 2);
  EXPECT_GT(top(), CanvasSize().y / 2 - 20);
  StepSeconds(1);
  ASSERT_EQ(Manager().AlertTipPanel->ChildCount(), 0);
  GameHelper::Tip("提示");
  StepSeconds(rest);
  // The lower resting place was for the tall tip alone: a short one goes to the default height
  // again, with its top more than 100 below the edge.
  EXPECT_NEAR(Manager().AlertTipPanel->Child(0)->LocalPosition().y, Manager().defaultTopPos.y, 1);
  EXPECT_LT(top(), CanvasSize().y / 2 - 100);
}

bool Overlap(const Rect& a, const Rect& b) {
  // Touching edges do not count as overlap: spans of 0 to 10 and 10 to 20 fail on 10 < 10.
  return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

// Returns nothing because ASSERT_EQ leaves its function with a plain return.
void ExpectTipsShownTogetherApart(bool tv) {
  StartInterface(tv);
  // A coin draw announces its price and its prize in the same frame; a third tip follows while they rise.
  GameHelper::Tip("消耗金币 x 200");
  GameHelper::Tip("恭喜你获得角色x1\n恭喜你获得钻石x10\n");
  StepSeconds(0.8f);
  GameHelper::Tip("购买成功");
  // The references are kept for the whole run; one turns null when its tip is gone, and the loop
  // then skips it.
  const auto tips = Manager().AlertTipPanel->Children();
  ASSERT_EQ(tips.size(), 3u);
  // Each pauses after its stagger and half its time: 0.2, 0.4 and 0.6 seconds of stagger.
  const float rise = Manager().defaultTime / 2;
  // Times count from the first two tips. The last one came 0.8 seconds later as third in line, so
  // it pauses at 0.8 + 0.6 = 1.4 seconds plus the rise.
  const float pauses[] = {0.2f + rise, 0.4f + rise, 0.8f + 0.6f + rise};
  std::vector<Rect> rests(3);
  // Starts at the frame that the 0.8 seconds above have reached, so that frame numbers match the
  // pause times. The limit of 300 ends the loop even if a tip does not go away.
  for (int frame = RoundToInt(0.8f / kStepSeconds); frame < 300 && Manager().AlertTipPanel->ChildCount() > 0;
       ++frame) {
    std::vector<Rect> shown;
    for (size_t i = 0; i < tips.size(); ++i) {
      if (!tips[i] || !tips[i]->IsActiveInTree()) continue;
      const Rect area = UiRect::Of(*tips[i]).CanvasArea();
      // A tip that is all but transparent may be crossed by another, so it is left out of the
      // comparison.
      if (tips[i]->Find<GroupAlpha>()->alpha > 0.05f) shown.push_back(area);
      // Takes the area one frame ahead of the moment the pause is due, whatever the alpha is then.
      if (frame + 1 == RoundToInt(pauses[i] / kStepSeconds)) rests[i] = area;
    }
    for (size_t i = 0; i < shown.size(); ++i) {
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(Overlap(shown[i], shown[j])) << "frame " << frame;
    }
    StepFrames(1);
  }
  EXPECT_EQ(Manager().AlertTipPanel->ChildCount(), 0);
  // The first keeps the usual path; the later ones rest below it, and all of them on the screen.
  EXPECT_NEAR(rests[0].Center().y - UiRect::Of(*Manager().AlertTipPanel).CanvasArea().Center().y,
              Manager().defaultTopPos.y, 2);
  for (const Rect& rest : rests) {
    EXPECT_LE(rest.Max().y, CanvasSize().y / 2);
    EXPECT_GE(rest.Min().y, -CanvasSize().y / 2);
  }
  EXPECT_LT(rests[1].Max().y, rests[0].Min().y);
  EXPECT_LT(rests[2].Max().y, rests[1].Min().y);
}

TEST(Tips, ThatComeTogetherNeverCoverEachOtherOnAPhone) { ExpectTipsShownTogetherApart(false); }
TEST(Tips, ThatComeTogetherNeverCoverEachOtherOnATv) { ExpectTipsShownTogetherApart(true); }

TEST(Remote, MovesWithinARowAndToTheClosestControlOfTheNearestRow) {
  StartInterface(true);
  Define("A", R"([{name: $n, at: $at, size: 10, Button: {}, each: [
      {n: middle, at: [0, 0]}, {n: left, at: [-50, 15]}, {n: right, at: [100, 0]}, {n: outside, at: [900, 0]},
      {n: upLeft, at: [-10, 60]}, {n: upRight, at: [80, 60]}, {n: up, at: [0, 70]}, {n: down, at: [-200, -25]}]}])");
  const auto panel = GameHelper::ShowPanelCustom<TestPanel>("currentUI/A", 0);
  // A row allows some slack: left counts as beside middle though 15 higher, while down, 25 lower,
  // is a row of its own. Up from middle picks up at x 0 over upLeft at -10. Up from down at x -200
  // lands on left, 150 away, rather than on middle, 200 away. The control at x 900 is not reached.
  const std::pair<Key, std::string> walk[] = {
      {Key::Left, "left"}, {Key::Left, "left"},   {Key::Right, "middle"}, {Key::Up, "up"},
      {Key::Up, "up"},     {Key::Down, "middle"}, {Key::Right, "right"},  {Key::Right, "right"},
      {Key::Down, "down"}, {Key::Up, "left"}};
  for (const auto& [key, expected] : walk) {
    PressKey(key);
    EXPECT_EQ(Focused(), expected);
  }
  // One press held for 10 steps moves the focus once, from left to middle; the other 9 reach the
  // panel as holds.
  PressKey(Key::Right, 10);
  EXPECT_EQ(Focused(), "middle");
  EXPECT_EQ(panel->holds, 9);
  panel->keepsDown = true;
  PressKey(Key::Down);
  EXPECT_EQ(Focused(), "middle");
}

TEST(Remote, StaysInARowWithNothingBesideItEvenWhenTheMainControlLiesThatWay) {
  StartInterface(true);
  // A menu's icon column beside its big start button, which lies lower than any icon.
  Define("A", R"([{name: $n, at: $at, size: 10, Button: {}, focus: $focus, each: [
      {n: chest, at: [-400, 200], focus: Normal}, {n: activity, at: [-400, 80], focus: Normal},
      {n: start, at: [300, -120], focus: First}, {n: mail, at: [300, -300], focus: Normal}]}])");
  GameHelper::ShowPanelCustom<TestPanel>("currentUI/A", 0);
  // The focus opens on start, which is marked First. Up and Down take the nearest row however far
  // aside it lies, so Up from start leads to activity, 700 to the left. Left and Right keep to the
  // row, so Right on activity does not jump to start.
  const std::pair<Key, std::string> walk[] = {
      {Key::Up, "activity"}, {Key::Right, "activity"}, {Key::Down, "start"},   {Key::Left, "start"},
      {Key::Down, "mail"},   {Key::Left, "mail"},      {Key::Up, "start"},     {Key::Up, "activity"},
      {Key::Up, "chest"},    {Key::Right, "chest"},    {Key::Down, "activity"}};
  for (const auto& [key, expected] : walk) {
    PressKey(key);
    EXPECT_EQ(Focused(), expected);
  }
}

TEST(Remote, ReturnsToTheDefaultControlAndNeverStaysOnAHiddenOne) {
  StartInterface(true);
  Define("A", R"([{name: close, size: 10, at: [0, 99], focus: Last}, {name: first, size: 10, Button: {}},
                  {name: sound, size: 10, at: [50, 0], Toggle: {}}])");
  Define(
      "B",
      "[{name: no, size: 10, Button: {}}, {name: yes, size: 10, at: [50, 0], click: OnClose, focus: First}]");
  const auto a = GameHelper::ShowPanelCustom("currentUI/A", 0);
  PressKey(Key::Right);
  // A held key must act once: if each of the 6 steps flipped the toggle, the flips would cancel
  // out.
  PressKey(Key::RemoteCenter, 6);
  EXPECT_TRUE(a->FindInChildren<Toggle>()->IsOn());

  const auto b = GameHelper::ShowPanelCustom("currentUI/B", 500);
  EXPECT_EQ(Focused(), "yes");
  // Clicks yes, whose OnClose destroys B. The focus then returns to A's default control and not to
  // sound, where the remote had left it.
  PressKey(Key::Space);
  EXPECT_FALSE(b);
  EXPECT_EQ(Focused(), "first");
  // The finger belongs to the panel it points into, so it has to be back under A once B is gone.
  EXPECT_TRUE(IptvManager::Instance->finger->IsInside(*a));

  // Hides the control that has the focus and adds a copy of sound at x 150. One press then has to
  // end on that copy, past sound at 50, with the finger visible over it.
  a->FindChild("first")->SetActive(false);
  Instantiate(a->FindChild("sound"), a)->SetLocalPosition({150, 0, 0});
  PressKey(Key::Right);
  EXPECT_EQ(Focused(), "sound(Clone)");
  EXPECT_TRUE(IptvManager::Instance->finger->IsActiveInTree());
  EXPECT_EQ(IptvManager::Instance->finger->Position().x, 150);
}

TEST(Remote, GoesToTheWishedControlThatThePanelAddsAsItIsShownUnlessTheFocusWasMoved) {
  StartInterface(true);
  Define(
      "A",
      R"([{name: page, size: 10, at: [-300, 0], Button: {}}, {name: next, size: 10, at: [-200, 0], Button: {}},
                  {name: goods, size: 10, Button: {}, focus: First, active: false}])");
  // Copies the inactive goods entry, places the copy and only then switches it on. The copy keeps
  // the entry's wish for the first focus.
  const auto added = [](const Ref<SceneObject>& panel, Vector2 at) {
    const Ref<SceneObject> goods = Instantiate(panel->FindChild("goods"), panel);
    goods->SetLocalPosition({at.x, at.y, 0});
    goods->SetActive(true);
  };
  const auto shop = GameHelper::ShowPanelCustom("currentUI/A", 0);
  added(shop, {0, 0});
  added(shop, {100, 0});
  // The wish is not taken up at once. The focus stays on page until a frame has passed, then goes
  // to the first copy, at x 0, and not to the second at 100.
  EXPECT_EQ(Focused(), "page");
  StepFrames(1);
  EXPECT_EQ(Focused(), "goods(Clone)");
  EXPECT_EQ(IptvManager::Instance->finger->Position().x, 0);
  PressKey(Key::Right);
  EXPECT_EQ(IptvManager::Instance->finger->Position().x, 100);
  PressKey(Key::Escape);

  // As a panel that points the remote at one of its own controls.
  IptvManager& remote = *IptvManager::Instance;
  const auto again = GameHelper::ShowPanelCustom("currentUI/A", 0);
  added(again, {0, 0});
  const auto& list = remote.CurrentPanel->buttonList;
  const SceneObject* next = &*again->FindChild("next");
  // The focus is an index into the panel's list of controls, so next is looked up by the address
  // of its object. Set before the frame passes, this choice wins over the wish of the added copy.
  remote.curButtonID =
      int(std::ranges::find(list, next, [](const Ref<Control>& control) { return &control->Object(); }) -
          list.begin());
  StepFrames(1);
  EXPECT_EQ(Focused(), "next");
}

TEST(Remote, TurnsTheFingersHandToWhereTheScreenHasRoom) {
  StartInterface(true);
  Define("A", R"([{name: $n, at: $at, size: 60, Button: {}, each: [
      {n: middle, at: [0, 0]}, {n: right, at: [600, 0]}, {n: corner, at: [600, -320]}]}])");
  GameHelper::ShowPanelCustom<TestPanel>("currentUI/A", 0);
  const Ref<SceneObject>& finger = IptvManager::Instance->finger;
  const auto onScreen = [&] {
    const Vector2 limit = CanvasSize() / 2;
    // The frame around the control may overhang; the hand may not.
    return std::ranges::all_of(finger->FindAllInChildren<UiRect>(), [&](const Ref<UiRect>& part) {
      // The right and bottom edges are enough, as the controls lie in the middle or towards those
      // two sides.
      const Rect area = part->CanvasArea();
      return part->IsStretched() || (area.Max().x <= limit.x && area.y >= -limit.y);
    });
  };
  // A scale of -1 mirrors the hand: in x at the right edge, and in y as well in the lower corner.
  // The way back checks that each mirroring is undone.
  const std::tuple<Key, std::string, Vector3> walk[] = {{Key::Right, "right", {-1, 1, 1}},
                                                        {Key::Down, "corner", {-1, -1, 1}},
                                                        {Key::Up, "right", {-1, 1, 1}},
                                                        {Key::Left, "middle", {1, 1, 1}}};
  for (const auto& [key, expected, turn] : walk) {
    PressKey(key);
    ASSERT_EQ(Focused(), expected);
    // The finger itself keeps its scale of 1; only what it holds turns.
    EXPECT_EQ(finger->LocalScale(), Vector3::kOne) << expected;
    EXPECT_EQ(finger->FindChild("Turn")->LocalScale(), turn) << expected;
    EXPECT_TRUE(onScreen()) << expected;
  }
}

TEST(Remote, ScrollsAListOfPlainRowsToEachEndBeforeTheFocusLeavesIt) {
  StartInterface(true);
  // Ten rows of 100 in a view of 300, between a close button above and a button below.
  Define("A", R"([{name: close, size: 10, at: [0, 300], Button: {}},
      {name: list, size: [400, 300], ScrollList: {content: list/content}, children: [
        {name: content, anchor: Top, pivot: Top, size: [400, 1000]}]},
      {name: claim, size: 10, at: [0, -300], Button: {}, focus: First}])");
  const auto panel = GameHelper::ShowPanelCustom<TestPanel>("currentUI/A", 0);
  const Ref<ScrollList> list = panel->Object().FindInChildren<ScrollList>();
  // The content's 1000 less the view's 300.
  ASSERT_EQ(list->MaxOffset(), 700);
  // A press scrolls by 150, half the view, and stops at the ends: 600 + 150 is cut to 700, and 100
  // - 150 to 0. The focus waits on claim meanwhile, and the next Up after the top is reached takes
  // it to close.
  const std::tuple<Key, float, std::string> walk[] = {
      {Key::Down, 150, "claim"}, {Key::Down, 300, "claim"}, {Key::Down, 450, "claim"},
      {Key::Down, 600, "claim"}, {Key::Down, 700, "claim"}, {Key::Down, 700, "claim"},
      {Key::Up, 550, "claim"},   {Key::Up, 400, "claim"},   {Key::Up, 250, "claim"},
      {Key::Up, 100, "claim"},   {Key::Up, 0, "claim"},     {Key::Up, 0, "close"}};
  for (const auto& [key, offset, focused] : walk) {
    PressKey(key);
    EXPECT_NEAR(list->Offset(), offset, 0.01f);
    EXPECT_EQ(Focused(), focused);
  }
  // A list whose rows can take the focus scrolls by following it instead.
  Instantiate(panel->Object().FindChild("claim"), list->content->Object());
  // From close, with the list at its top, Down now goes to the copy inside the list, and the
  // offset is not the 150 of a plain scroll.
  PressKey(Key::Down);
  EXPECT_EQ(Focused(), "claim(Clone)");
  EXPECT_NE(list->Offset(), 150);
}

}  // namespace
}  // namespace tamber
