/*
 * Runs two prize wheels and the page that sells tickets for one of them. A start button checks and
 * charges the player, a roll or a fixed list sets targetAward, and Rotate starts the needle, which
 * Step drives frame by frame until AdjustNeedle brings it to rest on the drawn sector and calls
 * WhenStopped. LotteryUI grants the prize before the spin and shows it afterwards; LotteryUI_IOS
 * grants it in WhenStopped. IsTurning blocks starting and closing in between. Sector indexes count
 * from 0, but targetAward counts from 1.
 */
#include "events/daily/lottery_ui.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "events/daily/login_manager.h"
#include "events/item_watcher.h"
#include "events/rules.h"
#include "gameflow/common_define.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "gameflow/popups/alert_pic_manager.h"
#include "online/logs/log_sender.h"
#include "progression/inventory/item_manager.h"
#include "progression/pets/pet_manager.h"
#include "shop/adverts/video_services.h"
#include "shop/pay_config.h"
#include "shop/payment/payment_manager.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"
#include "ui/widgets/item_widgets.h"

namespace tamber {

ENGINE_COMPONENT(LotteryUI)
ENGINE_COMPONENT(LotteryUI_IOS)
ENGINE_COMPONENT(IosBuyLotteryTicketUI)

namespace {

constexpr int kSectorDegrees = 360 / LuckyWheel::kSectors;
/// How far from a sector's centre the needle may come to rest.
constexpr int kRestSpread = 15;
/// Degrees a frame: the fastest, and the speed below which the needle starts to creep.
constexpr float kTopSpeed = 25, kCreepSpeed = 5;
constexpr float kSpinUpSeconds = 0.5f;

constexpr int kSpinPrice = 2000;
/// Coins in place of a pet or a role that the player has.
constexpr int kConsolation = 10000;
constexpr int kAboveTop = 1000;
constexpr const char* kTicketPage = "购买抽奖劵提示框界面";

// These indexes follow the default LotteryUI awards, pets 35 and 33 here and roles 104 and 107
// below, so reordering the awards means changing both functions.
bool HoldsPet(int sector) { return sector == 1 || sector == 8; }
bool HoldsRole(int sector) { return sector == 3 || sector == 9; }

}  // namespace

void LuckyWheel::Describe(engine::Fields<LuckyWheel>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("objNeedle", &LuckyWheel::objNeedle);
  fields.Add("probabilityPanel", &LuckyWheel::probabilityPanel);
  fields.Add("niddleButton", &LuckyWheel::niddleButton);
  fields.Add("probabilityButton", &LuckyWheel::probabilityButton);
  fields.Add("sectors", &LuckyWheel::sectors);
  fields.Add("odds", &LuckyWheel::odds);
  fields.Message("OnClickShowProbabilityPanel", &LuckyWheel::OnClickShowProbabilityPanel);
  fields.Message("OnClickHideProbabilityPanel", &LuckyWheel::OnClickHideProbabilityPanel);
  fields.Message("OnClose", &LuckyWheel::OnClose);
}

// With LotteryUI's weights of 2, 3.7 and 10, a roll of 5 passes the sum 2 and stops at 5.7, which
// is sector 1. The <= lets a roll of 0 skip sectors of weight 0, such as the first three on the
// iOS wheel. The last sector takes any roll that the sums don't exceed.
int LuckyWheel::SectorOf(const Weights& weights, int roll) {
  float sum = 0;
  int sector = 0;
  while (sector < kSectors - 1 && (sum += weights[sector]) <= float(roll)) ++sector;
  return sector;
}

int LuckyWheel::SectorUnderNeedle() const {
  // Adding half a sector rounds to the nearest centre, and the remainder folds the end of the
  // circle onto sector 0: 350 + 18 is 368, which divided by 36 gives 10, then 0.
  return engine::FloorToInt((needleAngle + kSectorDegrees / 2) / kSectorDegrees) % kSectors;
}

void LuckyWheel::WhenEnabled() {
  IptvPanel::WhenEnabled();
  // A spin cut short by hiding the panel would otherwise leave IsTurning true and block the start
  // and close buttons.
  startRot = isAdjust = false;
}

// The odds shown are those of the draw itself, whose whole-number roll never meets the slimmest weights.
void LuckyWheel::ShowPrizes(const Awards& awards, const Weights& weights) const {
  std::array<int, kSectors> percent{};
  // Each of the 100 rolls stands for one percent: rolls 2 to 5 fall in sector 1 of the Android
  // wheel, so its 3.7 is shown as 4%.
  for (int roll = 0; roll < 100; ++roll) ++percent[SectorOf(weights, roll)];
  for (int sector = 0; sector < kSectors; ++sector) {
    const ItemAmount award = AwardOf(awards[sector]);
    for (const auto& parent : {sectors, odds}) {
      parent->Child(sector)->FindInChildren<RewardItemUI>()->init(award.itemID, award.count);
    }
    odds->Child(sector)->FindChild("Chance")->Find<engine::Label>()->text =
        fmt::format("{}%", percent[sector]);
  }
}

ItemAmount LuckyWheel::AwardOf(std::string_view text) { return ParseItemAmounts(text).at(0); }

void LuckyWheel::LogStart() {
  LogClick("幸运大转盘界面", "开始按钮");
  LogSender::SaveIntentPayInfo(PayReason::Buy, ItemID::Coin, -1, -1, PayPos::商店界面, "");
}

void LuckyWheel::Rotate() {
  // targetAward has to be set by now, since AdjustNeedle reads it once the fast phase ends.
  rotTime = 0;
  startRot = true;
}

void LuckyWheel::Step() {
  if (!startRot) return;
  rotTime += engine::DeltaTime();
  const bool slowing = rotTime > kSpinUpSeconds;
  // The sine covers the first half second; the cosine then peaks at 1 s and drops below
  // kCreepSpeed at about 3.7 s. Capping its angle at a quarter turn keeps a long frame from making
  // the speed negative. Speed is per frame, so the distance spun depends on the frame rate, which
  // AdjustNeedle evens out.
  const float speed =
      kTopSpeed * (slowing ? std::cos(std::min(rotTime / 2 - 0.5f, engine::kPi / 2)) : std::sin(rotTime));
  TurnNeedle(speed);
  if (slowing && speed < kCreepSpeed) {
    startRot = false;
    Run(AdjustNeedle());
  }
}

void LuckyWheel::TurnNeedle(float degrees) {
  needleAngle = engine::Repeat(needleAngle - degrees, 360);
  objNeedle->SetLocalEuler({0, 0, needleAngle});
}

engine::Routine LuckyWheel::AdjustNeedle() {
  isAdjust = true;
  // The spread of 15 plus the stopping distance of 1 stays under the 18 degrees of half a sector,
  // so the needle rests inside the drawn one.
  const auto target =
      float((targetAward - 1) * kSectorDegrees + engine::Random().Int(-kRestSpread, kRestSpread + 1));
  // The needle only turns towards smaller angles, so from below the target the gap grows until the
  // angle wraps past 0. The remainder copes with a target below 0: for -15 and a needle at 350 the
  // gap is 365, taken as 5. A step is a fifth of the gap, held between 1 and 5 degrees, so it
  // doesn't overrun the target from above.
  for (float way; (way = std::fmod(std::abs(needleAngle - target), 360.f)) > 1;) {
    TurnNeedle(engine::Clamp(way / 5, 1.f, kCreepSpeed));
    co_await engine::NextFrame();
  }
  isAdjust = false;
  WhenStopped();
}

void LuckyWheel::OnClose() {
  if (IsTurning()) return;
  OnClickHideProbabilityPanel();
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(PanelName(), true);
}

void LotteryUI::Describe(engine::Fields<LotteryUI>& fields) {
  fields.Extends<LuckyWheel>();
  fields.Add("awards", &LotteryUI::awards);
  fields.Add("probabilitys", &LotteryUI::probabilitys);
  fields.Message("OnClickStartBtn", &LotteryUI::OnClickStartBtn);
}

void LotteryUI::Show() {
  if (DataController::IsIos()) return LotteryUI_IOS::Show();
  GameHelper::ShowPanelCustom(UIPanelNames::LOTTERYUI, GameHelper::Above(kAboveTop));
}

const char* LotteryUI::PanelName() const { return UIPanelNames::LOTTERYUI; }

void LotteryUI::OnClickStartBtn() {
  MusicManager::PlayButtonClick();
  // Checked before the coins are taken, so a press during a spin costs nothing.
  if (IsTurning()) return;
  LogStart();
  if (ItemManager::instance->UseItem(ItemID::Coin, kSpinPrice)) return StartLottery();
  PaymentManager::instance->StartBuyItem(-1, ItemID::Coin, kSpinPrice, {});
}

void LotteryUI::StartLottery() {
  targetAward = CalculateAward();
  NewGetAward(targetAward - 1);
  Rotate();
}

int LotteryUI::CalculateAward() const { return SectorOf(probabilitys, RollPercent()) + 1; }

void LotteryUI::NewGetAward(int sector) {
  const ItemAmount award = AwardOf(awards[sector]);
  // Ownership has to be read before the grant. GetAward runs after it, when a prize just won would
  // also count as owned, and so relies on these flags.
  isGetPet = HoldsPet(sector) && ItemManager::Owns(award.itemID);
  isGetRole = HoldsRole(sector) && ItemManager::Owns(award.itemID);
  if (isGetPet || isGetRole) {
    ItemManager::instance->AddItem(ItemID::Coin, kConsolation);
  } else if (HoldsPet(sector)) {
    PetManager::instance->GetPetAttribute(award.itemID)->dealSuccess(DealReason::Unlock, 1);
  } else {
    ItemManager::instance->AddItem(award.itemID, award.count);
  }
}

void LotteryUI::GetAward() const {
  // The amount in these texts is written out, so it has to change along with kConsolation.
  if (isGetPet) return GameHelper::Tip("您已获得该宠物，所以获得10000金币。");
  if (isGetRole) return GameHelper::Tip("您已获得该角色，所以获得10000金币。");
  UIMangerExtendsion::ShowAlertPicTip(awards[SectorUnderNeedle()]);
}

void LotteryUI_IOS::Describe(engine::Fields<LotteryUI_IOS>& fields) {
  fields.Extends<LuckyWheel>();
  fields.Add("iosAwards", &LotteryUI_IOS::iosAwards);
  fields.Add("iosProbabilities", &LotteryUI_IOS::iosProbabilities);
  fields.Add("TimesLimit", &LotteryUI_IOS::TimesLimit);
  fields.Add("textLotteryTicket", &LotteryUI_IOS::textLotteryTicket);
  fields.Add("iosButtons", &LotteryUI_IOS::iosButtons).Optional();
  fields.Add("iosCostImage", &LotteryUI_IOS::iosCostImage).Optional();
  fields.Add("iosCostText", &LotteryUI_IOS::iosCostText).Optional();
  fields.Message("OnClickStartBtn", &LotteryUI_IOS::OnClickStartBtn);
  fields.Message("OnClickBuyLotteryTicket", &LotteryUI_IOS::OnClickBuyLotteryTicket);
}

void LotteryUI_IOS::Show() {
  GameHelper::ShowPanelCustom(UIPanelNames::LOTTERYUI_IOS, GameHelper::Above(kAboveTop));
}

const char* LotteryUI_IOS::PanelName() const { return UIPanelNames::LOTTERYUI_IOS; }

void LotteryUI_IOS::WhenCreated() {
  ShowPrizes(iosAwards, iosProbabilities);
  WatchItems(*this, [this] { ShowCounts(); });
}

void LotteryUI_IOS::WhenEnabled() {
  LuckyWheel::WhenEnabled();
  ShowCounts();
}

void LotteryUI_IOS::ShowCounts() {
  TimesLimit->text = TriesText(LoginManager::m_TodayLottertTimes());
  textLotteryTicket->text = std::to_string(ItemManager::CountOf(ItemIDCustom::LotteryTicket));
}

void LotteryUI_IOS::OnClickStartBtn() {
  // The day's limit comes first, so that no ticket is spent once the tries are used up.
  if (LoginManager::m_TodayLottertTimes() >= kTriesADay)
    return GameHelper::Tip("今日次数已经用完，请明天再来");
  if (IsTurning()) return;
  if (ItemManager::instance->UseItem(ItemIDCustom::LotteryTicket, 1)) return OnStart();
  IosBuyLotteryTicketUI::Show();
}

void LotteryUI_IOS::OnClickBuyLotteryTicket() { IosBuyLotteryTicketUI::Show(); }

void LotteryUI_IOS::OnStart() {
  MusicManager::PlayButtonClick();
  LogStart();
  LoginManager::m_TodayLottertTimes.Add(1);
  // The watcher from WhenCreated follows items; the day's tries are a stored value, so they are
  // shown anew here.
  ShowCounts();
  targetAward = IOSCalculateAward();
  Rotate();
}

int LotteryUI_IOS::IOSCalculateAward() const {
  static constexpr int kScripted[] = {4, 5, 6, 6};
  const int step = CommonDefine::LotteryCount();
  // Counts 1 to 4 have a fixed outcome: 1 gives sector 4, which is index 3 of iosAwards, "1_10" by
  // default. Any other count draws by weight.
  if (step >= 1 && step <= std::ssize(kScripted)) return kScripted[step - 1];
  return SectorOf(iosProbabilities, RollPercent()) + 1;
}

void LotteryUI_IOS::WhenStopped() {
  IOSGetAward(targetAward - 1);
  for (const engine::Ref<engine::Button>& button : iosButtons) {
    if (button) button->SetEnabled(true);
  }
}

void LotteryUI_IOS::IOSGetAward(int sector) const {
  const ItemAmount award = AwardOf(iosAwards[sector]);
  // Unlike the Android wheel, this adds the item whether or not the player owns it already.
  ItemManager::instance->AddItem(award.itemID, award.count);
  GameHelper::Tip(
      fmt::format("恭喜获得:{}x{}", ItemManager::instance->GetItem(award.itemID)->name, award.count));
}

void IosBuyLotteryTicketUI::Describe(engine::Fields<IosBuyLotteryTicketUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textDescribe", &IosBuyLotteryTicketUI::textDescribe);
  fields.Add("m_PayConfigID", &IosBuyLotteryTicketUI::m_PayConfigID);
  fields.Message("OnClickBuyBtn", &IosBuyLotteryTicketUI::OnClickBuyBtn);
  fields.Message("OnClickIosVideoBtn", &IosBuyLotteryTicketUI::OnClickIosVideoBtn);
  fields.Message("OnClose", &IosBuyLotteryTicketUI::OnClose);
}

void IosBuyLotteryTicketUI::Show() {
  GameHelper::ShowPanelCustom<IosBuyLotteryTicketUI>(UIPanelNames::IOSBUYLOTTERYTICKETUI,
                                                     GameHelper::Above(kAboveTop))
      ->Refresh();
}

void IosBuyLotteryTicketUI::Refresh() {
  const PayConfigItem* price = PayConfigManager::getPayConfig(m_PayConfigID);
  if (!price) return engine::LogError("找不到计费点");
  textDescribe->text = "是否花费";
  if (price->priceInCoin > 0) {
    textDescribe->text += fmt::format("{}金币购买1抽奖劵", price->priceInCoin);
  } else if (price->priceInDiamond > 0) {
    textDescribe->text += fmt::format("{}钻石购买1抽奖券", price->priceInDiamond);
  } else {
    engine::LogError("wrong");
  }
}

void IosBuyLotteryTicketUI::OnClickBuyBtn() {
  LogClick(kTicketPage, "购买按钮");
  GameHelper::dealPay(m_PayConfigID, 1, -1, -1, PayReason::Buy, PayPosCustom::购买抽奖劵提示框界面, [] {
    GameHelper::Tip("恭喜获得：抽奖劵x1");
    ItemManager::instance->AddItem(ItemIDCustom::LotteryTicket, 1);
  });
}

void IosBuyLotteryTicketUI::OnClickIosVideoBtn() {
  LogClick(kTicketPage, "视频按钮");
  // WhileAlive ties the callback to this page, which may be gone before the video ends. The
  // callback adds no ticket itself; the item and its count are passed to PlayVideo.
  IosFreeVideoManager::PlayVideo(0, ItemIDCustom::LotteryTicket, 1, WhileAlive([this](bool watched) {
                                   if (watched) OnClose();
                                 }));
}

void IosBuyLotteryTicketUI::OnClose() {
  GameHelper::HidePanelCustom(UIPanelNames::IOSBUYLOTTERYTICKETUI, true);
}

}  // namespace tamber
