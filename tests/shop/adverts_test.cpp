/*
 * Plays adverts, video rewards and app promotions against a fake service whose answer each test
 * can choose. The fixture installs the fake while it is constructed, so it is in place before a
 * test boots the game; the test then sets a result or a promotion list and drives the managers or
 * presses panel buttons. What came of it is read from item counts, tips and callbacks that leave a
 * trace. The fake answers within the call, whereas the maker's own videos are answered by a native
 * message followed by stepped frames.
 */
#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/io/native.h"
#include "engine/io/web.h"
#include "engine/render/texture.h"
#include "gameflow/data_controller.h"
#include "gameflow/result/result_ui.h"
#include "platform/tovarin_manager.h"
#include "shop/adverts/promotion.h"
#include "shop/adverts/video_services.h"
#include "shop/panels/light_tamber_panel.h"
#include "shop/panels/shop_ui.h"
#include "shop/shop_test.h"
#include "ui/ui_manager.h"

namespace tamber {
namespace {

using namespace engine;

class FakeAdverts : public AdvertSdk {
 public:
  bool IsReady(PushType) override { return true; }
  // The success flag is worked out from the result, so the two cannot disagree. The answer comes
  // before Show returns, which lets tests read counts and tips straight after asking for a video.
  void Show(int, Result done) override { done(result == AdPlayResultCode::成功, PushType::Video, result, 0); }
  void RequestPromotions(bool, int, Promotions answer) override { answer(promotions); }

  AdPlayResultCode result = AdPlayResultCode::成功;
  std::vector<PromotionEntry> promotions;
};

class Adverts : public ShopTest {
 protected:
  // The member initializer below has run by the time this body does, so a live fake is installed.
  // The fixture keeps its own pointer, through which tests change the result between videos.
  Adverts() { AdvertSdk::current = sdk; }

  const std::shared_ptr<FakeAdverts> sdk = std::make_shared<FakeAdverts>();
};

TEST_F(Adverts, AFailedVideoGrantsNothingAndTellsOnlyWhoAskedToKnow) {
  Boot();
  EXPECT_FALSE(ZentraSDKAssist::isAdsOpen(1) || ZentraSDKAssist::isAdsOpen(-4))
      << "no position has been reported, though a video is ready";
  // Reporting position -4 opens position 1 as well, but not -5.
  DataController::hasVideoPos = {-4};
  EXPECT_TRUE(ZentraSDKAssist::isAdsOpen(1) && ZentraSDKAssist::isAdsOpen(-4) &&
              !ZentraSDKAssist::isAdsOpen(-5));

  SetCount(1, 0);
  std::string heard;
  // A plus marks a watched video, a minus a call with false and an x the second callback. The
  // trace +xx thus shows that the two failures never reach onVideo, and the count of 10 that they
  // grant nothing.
  const CallBack_Void_B onVideo = [&](bool watched) { heard += watched ? "+" : "-"; };
  const CallBack_Void onUnplayed = [&] { heard += "x"; };
  ZentraSDKAssist::AndroidPlayVideo(-4, 1, 10, onVideo, onUnplayed);
  sdk->result = AdPlayResultCode::CD;
  ZentraSDKAssist::AndroidPlayVideo(-4, 1, 10, onVideo, onUnplayed);
  IosFreeVideoManager::PlayVideo(-4, 1, 10, onVideo, onUnplayed);
  EXPECT_EQ(heard, "+xx");
  EXPECT_EQ(Count(1), 10);
}

// Reads the labels in child order; the test of failed videos relies on the newest tip coming last.
std::vector<std::string> TipsShown() {
  std::vector<std::string> tips;
  for (const auto& label : UIManager::instance->AlertTipPanel->FindAllInChildren<Label>())
    tips.push_back(label->text);
  return tips;
}

TEST_F(Adverts, TheShopsFreeVideoGrantsTenDiamondsOnceAndSaysSoInBothItsTips) {
  Boot();
  // The position is reported before the shop is shown, because the shop leaves its video row out
  // when no video is on offer.
  DataController::hasVideoPos = {-4};
  SetCount(ItemID::Diamond, 0);
  ShopUI::Show();
  const auto& cells = ShopUI::instance->m_ShopItemObjList;
  const auto video =
      std::ranges::find_if(cells, [](const auto& cell) { return cell->cur_ItemAttr.id == 15; });
  ASSERT_NE(video, cells.end());
  ASSERT_TRUE((*video)->Object().Send("OnClickBuyButton"));
  StepFrames(2);
  EXPECT_EQ(Count(ItemID::Diamond), 10);
  // One from the video service, and a further one from the shop's row.
  EXPECT_EQ(TipsShown(), (std::vector<std::string>{"恭喜获得10钻石", "恭喜获得10钻石！"}));
}

TEST_F(Adverts, AVideoWithoutGoodsOnlyCallsBackAndAFailedOneSaysWhy) {
  Boot();
  SetCount(1, 0);
  int watched = 0;
  // Item 0 with a count of 0 asks for no goods: success still reaches the callback, but no tip
  // appears.
  ZentraSDKAssist::AndroidPlayVideo(-1, 0, 0, [&](bool ok) { watched += ok; });
  EXPECT_EQ(watched, 1);
  EXPECT_THAT(TipsShown(), testing::IsEmpty());
  EXPECT_EQ(Count(1), 0);

  for (const auto& [code, excuse] : {std::pair{AdPlayResultCode::CD, "广告CD正在运输途中，请稍候再试！"},
                                     std::pair{AdPlayResultCode::上限, "今天视频已看完，明天再来!"},
                                     std::pair{AdPlayResultCode::无数据, "视频未加载完毕或播放失败!"},
                                     std::pair{AdPlayResultCode::跳过, "视频未加载完毕或播放失败!"}}) {
    sdk->result = code;
    // This callback would count a call with false too, so a total that stays at 1 shows that a
    // failure without a second callback ends in a tip alone.
    ZentraSDKAssist::AndroidPlayVideo(-4, 1, 10, [&](bool) { ++watched; });
    EXPECT_EQ(TipsShown().back(), excuse) << int(code);
  }
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(Count(1), 0);
}

TEST_F(Adverts, TheMakersAdvertsKeepToTheirLimits) {
  Env().platform = Platform::Editor;
  Boot();
  AndroidFreeVideoManager::Cur_PushType = AndroidPushType::视频和插屏;
  int videos = 0, interstitials = 0;
  // The manager's own check ends the loop at 20; the bound of 30 stops the test if that limit is
  // lost.
  for (; videos < 30 && AndroidFreeVideoManager::IsCanPlayVideo(0); ++videos)
    AndroidFreeVideoManager::PlayVideo(0);
  EXPECT_EQ(videos, 20);
  // With nine already counted, two more fit. Each callback appends its position plus one as a
  // digit: position 0 leaves 1, position 1 makes 12, and position 2 would be the twelfth of the
  // day and is refused. Had position 4 played, a 5 would stand in front.
  AndroidFreeVideoManager::SaveInterstitialDayCount(9);
  for (const int position : {-1, 4, 0, 0, 1, 2}) {
    AndroidFreeVideoManager::PlayInterstitial(
        position, [&](bool) { interstitials = interstitials * 10 + position + 1; });
  }
  EXPECT_EQ(interstitials, 12) << "one for each position, up to the eleventh of the day";
}

TEST_F(Adverts, AVideoThatIsAnsweredTwiceRewardsOnce) {
  Boot();
  AndroidFreeVideoManager::Cur_PushType = AndroidPushType::视频;
  int rewards = 0;
  // The first video gets two answers before a frame is stepped, the second gets one. The surplus
  // answer must neither pay again nor count as a video, nor may it spoil the video that follows.
  for (const int answers : {2, 1}) {
    AndroidFreeVideoManager::PlayVideo(0, [&](bool watched) { rewards += watched; });
    for (int answer = 0; answer < answers; ++answer)
      PostNativeMessage(TovarinManager::kObjectName, "OnVideoCallback", "0");
    StepFrames(2);
  }
  EXPECT_EQ(rewards, 2) << "one for each video";
  EXPECT_EQ(AndroidFreeVideoManager::GetPlayVideoDayCount(), 2);
}

TEST_F(Adverts, NineVideosLightNineCellsAndGiveTheRole) {
  Boot();
  // The checks before the press describe what earlier videos left behind: when video is 2, two
  // cells are lit and the text says 7.
  for (int video = 0; video < 9; ++video) {
    LightTamberPanel::Show();
    const LightTamberPanel& panel = *LightTamberPanel::instance;
    EXPECT_EQ(panel.countText->text, std::to_string(9 - video));
    EXPECT_EQ(std::ranges::count_if(panel.chrisTamberParent->Children(),
                                    [](auto cell) { return cell->IsActiveSelf(); }),
              video);
    EXPECT_FALSE(ItemManager::Owns(102));
    Press(UIPanelNames::LIGHTTAMBERUI, "OnclickZentraVideoBtn");
    EXPECT_EQ(panel.lightEffect->Parent()->Parent(), panel.chrisTamberParent) << "the glow lies on a cell";
    StepSeconds(1.3f);
    EXPECT_EQ(panel.titleText->text, video < 8 ? "点亮布罗大" : "恭喜获得");
    EXPECT_EQ(panel.unlockRoleID, video < 8 ? 0 : 102);
    Press(UIPanelNames::LIGHTTAMBERUI, "OnClose");
  }
  EXPECT_TRUE(ItemManager::Owns(102));
  // With the role owned, the panel starts a new count at 9 rather than staying at the end of the
  // old one.
  LightTamberPanel::Show();
  EXPECT_EQ(LightTamberPanel::instance->countText->text, "9");
  EXPECT_TRUE(LightTamberPanel::instance->kungFuTamberOne->IsActiveSelf());
}

TEST_F(Adverts, PromotionTakesOnlyRealPicturesFromTheWebAndKeepsItsList) {
  Env().platform = Platform::IPhone;
  Boot();
  // The local file holds a genuine picture, so its refusal must come from where it lies and not
  // from its content. At 33 wide it is just larger than the 32 of the tiny answer.
  const std::string picture = Texture(33, 8).EncodePng(), file = Env().dataFolder + "/private.png";
  ASSERT_TRUE(WriteFile(file, picture));
  int tinyRequests = 0;
  SetLocalServer([&](const LocalRequest& request) -> LocalAnswer {
    if (request.path == "/good") return {.body = picture};
    if (request.path != "/tiny") return {.status = 404};
    ++tinyRequests;
    return {.body = Texture(32, 8).EncodePng()};
  });
  sdk->promotions = {{.id = 7, .icon = "/good", .img = "/tiny", .banner = "file://" + file},
                     {.id = 8, .icon = file}};
  PromotionManager& manager = *PromotionManager::instance;
  // The list stays empty until three runs are recorded; the fourth Initialize, after the loop,
  // fills it.
  for (int run = 0; run < 3; ++run) {
    manager.Initialize();
    EXPECT_TRUE(manager.data.empty());
    Hub().SaveEnterGameCount();
  }
  manager.Initialize();
  // Waits for the last entry; by then the undersized picture of the first has been asked for three
  // times.
  ASSERT_TRUE(StepUntil([&] { return manager.data.back()->isDone; }));
  EXPECT_EQ(tinyRequests, 3);
  EXPECT_FALSE(manager.data.back()->iconTexture);
  EXPECT_FALSE(manager.GetPromontion(PromotionType::BANNER, false));
  EXPECT_FALSE(manager.GetPromontion(PromotionType::ICON, true));

  const auto button = Instantiate(LoadTemplate("kit/promotion"))->Find<PromotionBtn>();
  EXPECT_TRUE(StepUntil([&] { return button->btn->IsLive(); }));
  // Showing the icon on a button does not use the entry up: it can still be handed out.
  EXPECT_EQ(manager.GetPromontion(PromotionType::ICON, false)->id, 7);
}

TEST_F(Adverts, TheResultsOfAPlayerOfAFewRunsOfferAPromotedAppThatATapOpens) {
  Env().platform = Platform::IPhone;
  Boot();
  SetLocalServer([](const LocalRequest&) -> LocalAnswer { return {.body = Texture(64, 64).EncodePng()}; });
  std::vector<int> opened;
  sdk->promotions = {
      {.id = 9, .icon = "/icon", .clickEvent = [&](int position) { opened.push_back(position); }}};
  for (int run = 0; run < 3; ++run) Hub().SaveEnterGameCount();
  ResultUI::Show();
  const auto buttons = GameHelper::GetPanelCustom(UIPanelNames::RESULTUI)->FindAllInChildren<PromotionBtn>();
  ASSERT_EQ(buttons.size(), 1u);
  PromotionBtn& button = *buttons.front();
  // The icon comes from the local server, so some frames pass before the button can be tapped.
  ASSERT_TRUE(StepUntil([&] { return button.btn->IsLive(); }));
  button.OnBtnClick();
  EXPECT_THAT(opened, testing::ElementsAre(int(PromotionPos::结算界面)));
  EXPECT_FALSE(IsShown(PromotionDetailUI::Name)) << "straight to the app's page";
}

}  // namespace
}  // namespace tamber
