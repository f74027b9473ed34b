/*
 * Fills two panels, the prize hub and the toy-prize leaderboard that the hub leads to. The
 * leaderboard panel opens first and asks the server for ranks. The reply arrives later as text in
 * RefreshInfo, which turns it into TovarinUserInfo records, writes the player's own rank and
 * score, and hands the list to ShowRows. ShowRows makes one RankItem for each entry it shows. The
 * network check sits in the hub's button handler, so ToyRewardUI::Show itself runs without one.
 */
#include "events/redpackets/prize_hubs.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/containers.h"
#include "events/daily/puzzle_ui.h"
#include "gameflow/data_controller.h"
#include "gameflow/menu/side_panels.h"
#include "online/ranks/rank_bridge.h"
#include "platform/sdk_records.h"
#include "platform/tovarin_sdk.h"
#include "progression/panels/achievement_ui.h"
#include "shop/payment/payment_sdk.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::Json;

ENGINE_COMPONENT(RankItem)
ENGINE_COMPONENT(ToyRewardUI)
ENGINE_COMPONENT(TreasureChestUI)

namespace {

// Bounds how many row objects one reply can create, however long the server's list is.
constexpr size_t kMostRows = 100;
// Row i sits at -60 - 100 * i, so the first three rows are at -60, -160 and -260.
constexpr float kRowHeight = 100, kFirstRowY = -60;
constexpr int kMedals = 3;

TovarinUserInfo EntryOf(const Json& entry) {
  // The values go in by position, so their order must follow the members of TovarinUserInfo.
  return {entry["nickname"].Text(), entry["uid"].Text(), entry["score"].Text(), entry["rank"].Int()};
}

/// Up to the first entry that cannot be read.
std::vector<TovarinUserInfo> EntriesOf(const Json& list) {
  std::vector<TovarinUserInfo> entries;
  for (const Json& entry : list.Items()) {
    // Entries read before the broken one are kept: if the third of five has no uid, the first two
    // are returned.
    if (!entry.Has("uid") || !entry.Has("nickname") || !entry.Has("score") || !entry["rank"].TryInt()) {
      engine::LogError("allRankJson error.");
      break;
    }
    entries.push_back(EntryOf(entry));
  }
  return entries;
}

// Seconds are dropped: 93784 seconds is 1 day, 2 hours, 3 minutes and 4 seconds, and reads
// 1天02时03分. Zero or less gets a fixed text.
std::string CountdownText(int seconds) {
  if (seconds <= 0) return "抽奖倒计时: 00天:00时00分";
  const auto left = engine::TimeSpan::FromSeconds(seconds);
  return fmt::format("大奖倒计时:{}天{:02}时{:02}分", left.Days(), left.Hours(), left.Minutes());
}

}  // namespace

void RankItem::Describe(engine::Fields<RankItem>& fields) {
  fields.Add("textRank", &RankItem::textRank);
  fields.Add("textName", &RankItem::textName);
  fields.Add("textScore", &RankItem::textScore);
  fields.Add("imgMedal", &RankItem::imgMedal);
}

void RankItem::Refresh(const TovarinUserInfo& info) {
  textRank->text = std::to_string(info.rank);
  textName->text = info.nickName;
  textScore->text = info.score;
  // The sprite name is built from the rank, so it is set only for ranks 1 to 3. Rank 2 takes
  // icon_medal_2, while rank 4 or a rank of 0 hides the picture.
  const bool medal = info.rank >= 1 && info.rank <= kMedals;
  imgMedal->Object().SetActive(medal);
  if (medal) imgMedal->SetSprite(fmt::format("icon_medal_{}", info.rank));
}

void ToyRewardUI::Describe(engine::Fields<ToyRewardUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textTimeCount", &ToyRewardUI::textTimeCount);
  fields.Add("textMyRank", &ToyRewardUI::textMyRank);
  fields.Add("textMyScore", &ToyRewardUI::textMyScore);
  fields.Add("textCurPlayer", &ToyRewardUI::textCurPlayer);
  fields.Add("itemTemplate", &ToyRewardUI::itemTemplate);
  fields.Add("transItemFather", &ToyRewardUI::transItemFather);
  fields.Add("curPlayerStr", &ToyRewardUI::curPlayerStr);
  fields.Message("OnClickCheck", &ToyRewardUI::OnClickCheck);
  fields.Message("OnClose", &ToyRewardUI::OnClose);
}

void ToyRewardUI::Show() {
  const auto panel =
      GameHelper::ShowPanelCustom<ToyRewardUI>(UIPanelNames::TOYREWARDUI, GameHelper::Above(500));
  // The panel exists before the request is sent, because the reply is bound to that very object.
  MosslingITovarinExtendsion::ToGetGameRank(0, {panel.Get(), &ToyRewardUI::RefreshInfo});
}

// An empty reply leaves the panel as it was. A status other than "1" keeps `own` and `entries` at
// their defaults, so the player's own labels are reset and the rows are cleared.
void ToyRewardUI::RefreshInfo(const std::string& reply) {
  if (reply.empty()) return;
  const Json answer = Json::Parse(reply);
  TovarinUserInfo own;
  std::vector<TovarinUserInfo> entries;
  if (answer["status"].Text() == "1") {
    const Json& data = answer["data"];
    if (data["count"].IsNull()) engine::LogInfo("count get error.");
    curUserCount = data["count"].IsNull() ? "100000+" : data["count"].Text();
    m_OverTime = data["time"].Int();
    if (data["myrank"].Has("score")) own = EntryOf(data["myrank"]);
    entries = EntriesOf(data["rank"]);
  }
  // A score that is zero, missing or not a number counts as unranked, whatever rank came with it.
  // A score of "1520" with rank 37 shows 37, and a score of "0" shows 999999+.
  textMyRank->text = engine::ParseLong(own.score).value_or(0) == 0 ? "999999+" : std::to_string(own.rank);
  textMyScore->text = own.score;
  ShowRows(entries);
  // Without rows the countdown and the player count keep their previous text.
  if (entries.empty()) return;
  textTimeCount->text = CountdownText(m_OverTime);
  textCurPlayer->text = engine::Replace(curPlayerStr, "<x>", curUserCount);
}

void ToyRewardUI::ShowRows(const std::vector<TovarinUserInfo>& entries) {
  // The exchange empties the member list before the old rows are destroyed, so a second reply
  // replaces the rows and does not add to them.
  for (const auto& row : std::exchange(m_RankItemList, {})) row->Object().Destroy();
  const size_t rows = std::min(entries.size(), kMostRows);
  engine::UiRect& list = engine::UiRect::Of(*transItemFather);
  // The content is sized to its rows, which sets how far the list can scroll: 12 entries make it
  // 1200 high.
  list.SetSize({list.Size().x, float(rows) * kRowHeight});
  for (size_t i = 0; i < rows; ++i) {
    const engine::Ref<engine::SceneObject> row = engine::Instantiate(itemTemplate, transItemFather);
    row->name = fmt::format("item_{}", i + 1);
    row->SetActive(true);
    row->SetLocalPosition({0, kFirstRowY - kRowHeight * float(i), 0});
    // The result of Find is used at once, so the template has to carry a RankItem.
    m_RankItemList.emplace_back(row->Find<RankItem>())->Refresh(entries[i]);
  }
}

// One press moves by 300, cut to the ends of the list. From offset 150 with a maximum of 400, a
// press down goes to 400, and the next one finds no distance left and returns false. The tolerance
// of 1 absorbs float remainders.
bool ToyRewardUI::Scroll(int direction) const {
  constexpr float kRowsAPress = 3;
  engine::ScrollList& list = *transItemFather->FindInParents<engine::ScrollList>();
  const float target =
      std::clamp(list.Offset() + float(direction) * kRowsAPress * kRowHeight, 0.f, list.MaxOffset());
  if (std::abs(target - list.Offset()) < 1) return false;
  list.ScrollTo(target);
  return true;
}

void ToyRewardUI::OnClickCheck() {
  MusicManager::PlayButtonClick();
  ActivityIntroduceUI::Show();
}

void ToyRewardUI::OnClose() {
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(UIPanelNames::TOYREWARDUI, true);
}

void TreasureChestUI::Describe(engine::Fields<TreasureChestUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textPlayerNumber", &TreasureChestUI::textPlayerNumber);
  fields.Add("objRewardKey", &TreasureChestUI::objRewardKey);
  fields.Add("objRewardCenter", &TreasureChestUI::objRewardCenter);
  fields.Message("OnClickToyReward", &TreasureChestUI::OnClickToyReward);
  fields.Message("OnClickRewardKey", &TreasureChestUI::OnClickRewardKey);
  fields.Message("OnClickAchievement", &TreasureChestUI::OnClickAchievement);
  fields.Message("OnClickRewardCenter", &TreasureChestUI::OnClickRewardCenter);
  fields.Message("OnClickPuzzle", &TreasureChestUI::OnClickPuzzle);
  fields.Message("OnClickEmail", &TreasureChestUI::OnClickEmail);
  fields.Message("OnClose", &TreasureChestUI::OnClose);
}

void TreasureChestUI::Show() {
  TreasureChestUI& hub = *GameHelper::ShowPanelCustom<TreasureChestUI>(UIPanelNames::TREASURECHESTUI, 0);
  hub.textPlayerNumber->text = "玩家编号:" + TovarinSDK::getUid();
  // On iOS the reward-code button depends on IsShowCodeBtn; elsewhere the first test already
  // decides, and the DataController instance is not asked.
  hub.objRewardKey->SetActive(!DataController::IsIos() || DataController::instance->IsShowCodeBtn());
  hub.objRewardCenter->SetActive(!DataController::IsIos());
}

void TreasureChestUI::WhenCreated() {
  instance = this;
  TovarinSDK::GetNeverReadMailNum();
}

void TreasureChestUI::OnClickToyReward() {
  // The leaderboard is fetched from the server, so without a connection the player gets a tip and
  // the panel stays closed.
  if (PaymentSDK::isHaveInternet()) return ToyRewardUI::Show();
  GameHelper::Tip("请保持网络畅通！");
}

void TreasureChestUI::OnClickRewardKey() { InputUI::Show(); }

void TreasureChestUI::OnClickAchievement() { AchievementUI::Show(); }

void TreasureChestUI::OnClickRewardCenter() {
  if (PaymentSDK::isHaveInternet()) return TovarinSDK::openOldRank("", "reward");
  GameHelper::Tip("无网络连接！");
}

void TreasureChestUI::OnClickPuzzle() { PuzzleUI::Show(); }

void TreasureChestUI::OnClickEmail() { TovarinSDK::showMailDialogT("normal"); }

void TreasureChestUI::OnClose() {
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(UIPanelNames::TREASURECHESTUI, true);
}

}  // namespace tamber
