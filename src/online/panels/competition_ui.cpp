/*
 * Shows the championship on offer and lets the player into it, and holds the list handling that
 * the result panel inherits. Refresh asks for the data and reads the entry condition; refreshList
 * then stores the answer, starts the picture download and the countdown, and fills the rows. The
 * countdown works on overTime inside the shared data, which onGoClick also checks before it takes
 * a fee. The condition text is parsed twice, once to describe it and once to enforce it on entry.
 */
#include "online/panels/competition_ui.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/document.h"
#include "engine/io/text.h"
#include "engine/io/web.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#include "foundation/log.h"
#include "gameflow/data_controller.h"
#include "online/logs/log_sender.h"
#include "online/panels/panel_steps.h"
#include "online/ranks/competition_manager.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "shop/payment/payment_manager.h"
#include "ui/dialog_ui.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;

namespace {

constexpr PlainValue<std::string> kLastAwardImage{"CPATV"};
constexpr PlainValue<int> kAwardImageCount{"CPATVI", -1};
// The countdown and the download are started under these names, so each can be stopped without
// touching the other.
constexpr std::string_view kCountdown = "updatePerSecond", kDownload = "loadAwardImg";

/// What it takes to enter: a fee, or owning a role or a pet.
struct EntryCondition {
  /// Nothing for a condition that no player can meet.
  static std::optional<EntryCondition> Parse(std::string_view text) {
    // For example, "2_500_7" asks for 500 coins and offers charge 7 to a player who has fewer.
    const std::vector<std::string> parts = Split(text, '_');
    const std::optional<int> value = parts.size() > 1 ? ParseInt(parts[1]) : std::nullopt;
    // A missing, unreadable or negative value voids the condition. Refusing negatives matters
    // because isCanJoin adds the negated fee, which would otherwise hand out items.
    if (!value || *value < 0) return std::nullopt;
    const std::optional<int> charge = parts.size() > 2 ? ParseInt(parts[2]) : std::nullopt;
    // The value is either a full item id or an offset from the first id of its kind: a value of 2,
    // when below firstId, becomes firstId + 2.
    const auto fromFirst = [&](int firstId) { return *value < firstId ? *value + firstId : *value; };
    const auto owning = [&](int itemId, std::string_view lacking) {
      const std::string name = ItemManager::instance->GetItem(itemId)->name;
      return EntryCondition{itemId, std::nullopt, charge, "需要拥有 " + name,
                            "参与争霸赛需要拥有 " + name + std::string(lacking) + name + "."};
    };

    if (parts[0] == "2") {
      return EntryCondition{
          ItemID::Coin, *value, charge, fmt::format("消耗金币： {}", *value),
          fmt::format("参与争霸赛需要消耗金币 {}，当前参与条件不足， 是否购买金币.", *value)};
    }
    if (parts[0] == "3") {
      return EntryCondition{
          ItemID::Diamond, *value, charge, fmt::format("消耗钻石： {}", *value),
          fmt::format("参与争霸赛需要消耗钻石 {}，当前参与条件不足， 是否购买钻石.", *value)};
    }
    if (parts[0] == "4") return owning(fromFirst(ItemID::Role1), "，当前参与条件不足， 是否购买");
    if (parts[0] == "8") return owning(fromFirst(ItemID::Pet1), "，当前参与条件不足，是否购买");
    return std::nullopt;
  }

  // A role or pet has no fee, and owning one is enough.
  bool IsMet() const { return ItemManager::CountOf(itemId) >= fee.value_or(1); }

  int itemId;
  std::optional<int> fee;
  /// Buys what is missing.
  std::optional<int> chargeId;
  /// What the panel shows, and what the purchase dialog says when the player lacks it.
  std::string description, offer;
};

}  // namespace

ENGINE_COMPONENT(CompetitionItem)
ENGINE_COMPONENT(CompetitionUI)

void CompetitionItem::Describe(Fields<CompetitionItem>& fields) {
  fields.Add("textRank", &CompetitionItem::textRank);
  fields.Add("textName", &CompetitionItem::textName);
  fields.Add("textScore", &CompetitionItem::textScore);
  fields.Add("imgRank", &CompetitionItem::imgRank);
  fields.Add("m_GoldSp", &CompetitionItem::m_GoldSp);
  fields.Add("m_SilverSp", &CompetitionItem::m_SilverSp);
  fields.Add("m_BronzeSp", &CompetitionItem::m_BronzeSp);
}

void CompetitionItem::setData(const TovarinUserInfo& info) {
  textName->text = info.nickName;
  textScore->text = info.score;
  // The order of the sprites decides the medal: gold for rank 1, silver for 2, bronze for 3.
  ShowPlace(info.rank, {m_GoldSp, m_SilverSp, m_BronzeSp}, *imgRank, *textRank);
}

void CompetitionListPanel::Describe(Fields<CompetitionListPanel>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textTips", &CompetitionListPanel::textTips);
  fields.Add("rectItemFather", &CompetitionListPanel::rectItemFather);
  fields.Add("m_HeightAdd", &CompetitionListPanel::m_HeightAdd);
  fields.Add("m_StartPos", &CompetitionListPanel::m_StartPos);
}

void CompetitionListPanel::clearOldItems() {
  // The list is emptied before the rows are destroyed, so m_ItemList never keeps references to
  // destroyed rows.
  for (const auto& row : std::exchange(m_ItemList, {})) row->Destroy();
}

bool CompetitionListPanel::OnPressedUp() { return PageList(*rectItemFather, -1); }

bool CompetitionListPanel::OnPressedDown() { return PageList(*rectItemFather, 1); }

void CompetitionListPanel::ShowTipWithoutRows() { textTips->Object().SetActive(m_ItemList.empty()); }

// Rebuilds the whole list from mData, which must not be null. The template has to carry a
// CompetitionItem, since setData is called on each copy.
void CompetitionListPanel::FillRows(Ref<SceneObject> rowTemplate) {
  constexpr int kMostRows = 100;
  clearOldItems();
  // The rows stop at 100 even if the answer holds more. With a pitch of 130, 150 entries give 100
  // rows and a list 13,000 high.
  const int count = std::min(int(mData->otherRankInfos.size()), kMostRows);
  SizeList(*rectItemFather, m_HeightAdd * float(count));
  for (int i = 0; i < count; ++i) {
    const Ref<SceneObject> row =
        m_ItemList.emplace_back(AddRow(rowTemplate, *rectItemFather, m_StartPos, m_HeightAdd, i));
    row->name = fmt::format("item_{}", i + 1);
    row->Find<CompetitionItem>()->setData(mData->otherRankInfos[i]);
  }
  ShowTipWithoutRows();
}

void CompetitionUI::Describe(Fields<CompetitionUI>& fields) {
  fields.Extends<CompetitionListPanel>();
  fields.Add("m_CompetitionItemTemplate", &CompetitionUI::m_CompetitionItemTemplate);
  fields.Add("objGoBtn", &CompetitionUI::objGoBtn);
  fields.Add("objGetRewardBtn", &CompetitionUI::objGetRewardBtn);
  fields.Add("textConditionDesc", &CompetitionUI::textConditionDesc);
  fields.Add("textRank", &CompetitionUI::textRank);
  fields.Add("textScore", &CompetitionUI::textScore);
  fields.Add("textOverTime", &CompetitionUI::textOverTime);
  fields.Add("textTitle", &CompetitionUI::textTitle);
  fields.Add("imgTexture", &CompetitionUI::imgTexture);
  fields.Add("objTrophy", &CompetitionUI::objTrophy);
  fields.Add("testData", &CompetitionUI::testData);
  fields.Message("OnClose", &CompetitionUI::OnClose);
  fields.Message("onGetAwardClick", &CompetitionUI::onGetAwardClick);
  fields.Message("onRuleClick", &CompetitionUI::onRuleClick);
  fields.Message("onGoClick", &CompetitionUI::onGoClick);
}

void CompetitionUI::Show() {
  GameHelper::ShowPanelCustom<CompetitionUI>(UIPanelNames::COMPETITIONUI, 0)->Refresh();
}

void CompetitionUI::Refresh() {
  constexpr int kOpenForEntry = 1, kAwardsReady = 2;
  // The trophy comes back first, so a picture from an earlier showing does not stay up while the
  // new data is on its way. It must precede refreshList, which can start the download.
  ShowAwardPicture(false);
  if (Env().IsEditor()) {
    refreshList(CompetitionData::Parse(testData, false));
  } else {
    CompetitionManager::Instance()->getCompetitionData({this, &CompetitionUI::refreshList});
  }
  m_CompetitionCondition = DataController::instance->GetCompetitionCondition();
  SetCondition();
  // The answer may still be pending or may turn out null, so the tip is set here without waiting
  // for FillRows.
  ShowTipWithoutRows();
  const int stage = DataController::instance->IsShowCompeteBtn();
  objGoBtn->SetActive(stage == kOpenForEntry);
  objGetRewardBtn->SetActive(stage == kAwardsReady);
}

void CompetitionUI::ShowAwardPicture(bool show) {
  imgTexture->Object().SetActive(show);
  objTrophy->SetActive(!show);
}

void CompetitionUI::SetCondition() {
  // The text is blank both for an empty condition and for one that Parse refuses, yet isCanJoin
  // lets the player in for the first and turns them away for the second.
  const auto condition = EntryCondition::Parse(m_CompetitionCondition);
  textConditionDesc->text = condition ? condition->description : "";
}

void CompetitionUI::refreshList(std::shared_ptr<CompetitionData> data) {
  Log::e("CompetitionData = " + (data ? data->title : ""));
  if (!data) return;
  mData = std::move(data);
  textTitle->text = mData->title;
  // An earlier download is stopped before another starts, so a late picture cannot replace the one
  // for the new data.
  StopRoutines(kDownload);
  if (!mData->imgURL.empty() && Object().IsActiveInTree()) Run(loadAwardImg(mData->imgURL), kDownload);

  // Refreshing again would otherwise leave the old countdown running beside the new one, and the
  // time would fall twice as fast.
  CancelCalls(kCountdown);
  if (mData->overTime > 0) {
    CallRepeating(
        1, 1, [this] { updatePerSecond(); }, kCountdown);
    // Shows the time at once instead of after the first second, and takes one second off in doing
    // so. The repeating call is set up before this, so that with one second left the cancel in
    // refreshOverTime finds it and ends it.
    updatePerSecond();
  } else {
    refreshOverTime();
  }
  if (const auto& own = mData->mRankInfo) {
    // A score of 0 shows "999999+" in place of a rank. A score that is no number does not compare
    // equal to 0, so its rank is shown.
    textRank->text = ParseInt(own->score) == 0 ? "999999+" : std::to_string(own->rank);
    textScore->text = own->score;
  }
  FillRows(m_CompetitionItemTemplate);
}

void CompetitionUI::updatePerSecond() {
  --mData->overTime;
  refreshOverTime();
}

void CompetitionUI::refreshOverTime() {
  const int left = mData->overTime;
  if (left <= 0) {
    textOverTime->text = "活动已结束";
    // Once the time is up the countdown cancels itself; overTime then stays at 0 or below, and
    // onGoClick refuses entry.
    return CancelCalls(kCountdown);
  }
  // Each remainder feeds the next unit: 90,061 seconds give 1 day, 1 hour, 1 minute and 1 second,
  // shown as 1天01时01分01秒.
  const int tempDay = left / STATIC_DAY, tempHour = left % STATIC_DAY / STATIC_HOUR,
            tempMin = left % STATIC_HOUR / 60, tempSec = left % 60;
  textOverTime->text = fmt::format("{}天{:02}时{:02}分{:02}秒", tempDay, tempHour, tempMin, tempSec);
}

Routine CompetitionUI::loadAwardImg(std::string url) {
  // The address is remembered before the download, so a failed one does not count as new the next
  // time. The picture is fetched again on each refresh in either case.
  if (isNewImg(url)) addImgVer();
  const auto request = WebRequest::Get(url, kPictureCap);
  co_await Finished(request);
  // On a failed request the trophy simply stays.
  if (!request->Error().empty()) co_return;
  try {
    imgTexture->SetTexture(Texture::FromImage(request->Bytes(), url));
    ShowAwardPicture(true);
  } catch (const ContentError&) {
    // Without a picture the panel's own trophy stays in view.
  }
}

// Has a side effect: a new address is stored at once, so asking twice about the same one gives
// true and then false.
bool CompetitionUI::isNewImg(const std::string& url) {
  if (kLastAwardImage() == url) return false;
  kLastAwardImage.Set(url);
  return true;
}

int CompetitionUI::getImgVer() { return kAwardImageCount(); }

void CompetitionUI::addImgVer() { kAwardImageCount.Set(getImgVer() + 1); }

void CompetitionUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::COMPETITIONUI, false); }

void CompetitionUI::onGetAwardClick() {
  if (mData) TovarinSDK::openOldRank("", "reward");
}

void CompetitionUI::onRuleClick() {
  if (mData) TovarinSDK::openOldRank("", mData->id);
}

void CompetitionUI::onGoClick() {
  LogSender::SendPageLog(false, "争霸赛界面", "挑战按钮", "");
  if (!mData) return;
  // Must come before isCanJoin, which takes the fee; otherwise a player could pay for a
  // championship that is over.
  if (mData->overTime <= 0) return GameHelper::Tip("活动已结束！");
  if (!isCanJoin()) return;
  OnClose();
  Is_JoinCompetition = true;
  // Kept in a static member together with the flag, so both can be read without this panel.
  m_CompetitionTitle = mData->title;
  ChooseRoleForRun();
}

bool CompetitionUI::isCanJoin() {
  // No condition means free entry.
  if (m_CompetitionCondition.empty()) return true;
  const auto condition = EntryCondition::Parse(m_CompetitionCondition);
  // A condition that cannot be parsed blocks entry without any message.
  if (!condition) return false;
  if (condition->IsMet()) {
    // The fee is taken here and nowhere else in this class, so a caller that gets true has to go
    // on to the run. Owning a role or pet costs nothing.
    if (condition->fee) ItemManager::instance->AddItem(condition->itemId, -*condition->fee);
    return true;
  }
  if (const std::optional<int> chargeId = condition->chargeId) {
    // The charge id is captured by value because the condition is local to this call. Confirming
    // only starts the payment: this call still returns false, and the player has to press the
    // button again to enter.
    const auto buy = [chargeId](bool confirmed) {
      if (confirmed) PaymentManager::instance->StartPayment(*chargeId, PayCodes::kUsual);
    };
    DialogUI::ShowDialog(condition->offer, buy, true, *chargeId, "", true, ItemID::None, false);
  }
  return false;
}

}  // namespace tamber
