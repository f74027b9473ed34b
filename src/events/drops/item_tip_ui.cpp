/*
 * Explains a reward in a small panel. Show opens the panel and lets Refresh put in the fixed text
 * that TipOf finds for the type, which for an activity item depends on the id the current run has
 * set in ItemDropMgr. showLoadTips opens the same panel for a pet but only records what is being
 * loaded.
 */
#include "events/drops/item_tip_ui.h"

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "events/drops/item_drop_mgr.h"
#include "ui/game_helper.h"

namespace tamber {

ENGINE_COMPONENT(ItemTipUI)

namespace {

constexpr int kFirstActivity = 100;
/// From kFirstActivity on. The first also serves whatever is unknown.
constexpr const char* kActivityTips[] = {"神秘的物品", "端午节的传统节日食品，收集可以换取实物奖励。",
                                         "可爱的棒棒糖，不仅好吃。还可以换取实物奖励。"};

const char* TipOf(BoxRewardType type) {
  switch (type) {
    case BoxRewardType::TICKET:
      return "可以官方淘宝合作店使用，可抵扣相应价格。";
    case BoxRewardType::PEACH:
      return "天宫散落的仙桃。收集齐80个可兑换角色美布罗王。";
    case BoxRewardType::MELON:
      return "布罗二爱吃的西瓜。收集齐50个可兑换角色布罗二。";
    case BoxRewardType::PUZZLE:
      return "实物玩具卡片。收集总数16张卡片就可获得实物玩具。";
    case BoxRewardType::EGG:
      return "神秘的宠物蛋，精心照顾可以孵化出来可爱的萌宠。";
    case BoxRewardType::APPLE:
      return "宠物爱吃的水果，可以帮助宠物升级提升能力。";
    case BoxRewardType::SWEAT:
      return "宠物蛋孵化的必需品，帮助宠物蛋孵化。";
    case BoxRewardType::COMPETITION:
      return "至少拥有两个角色才能参加争霸赛！";
    case BoxRewardType::GETINGPETTIPS:
      return "正在向萌宠星球获取宠物基因，请保持网络通畅并耐心等候！";
    case BoxRewardType::ACTIVITY:
      // Id 101 gives index 1. An id below 100, including 0 for no activity, wraps round to a huge
      // unsigned number, so this one comparison turns away ids on both sides.
      if (const size_t part = size_t(ItemDropMgr::curActId) - kFirstActivity;
          part < std::size(kActivityTips)) {
        return kActivityTips[part];
      }
  }
  return kActivityTips[0];
}

ItemTipUI& Open() { return *GameHelper::ShowPanelCustom<ItemTipUI>(UIPanelNames::ITEMTIPUI, 0); }

}  // namespace

void ItemTipUI::Describe(engine::Fields<ItemTipUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("itemTipLabel", &ItemTipUI::itemTipLabel);
  fields.Message("OnClose", &ItemTipUI::OnClose);
  fields.Message("OnCancel", &ItemTipUI::OnCancel);
}

void ItemTipUI::Show(BoxRewardType type) { Open().Refresh(type); }

void ItemTipUI::showLoadTips(std::string_view modelId, int version) {
  ItemTipUI& panel = Open();
  panel.version = version;
  panel.curType = BoxRewardType::GETINGPETTIPS;
  // Only the part before the first underscore is kept, so "12_3" is stored as "12".
  panel.modelId = engine::Split(modelId, '_').front();
}

void ItemTipUI::Refresh(BoxRewardType type) {
  curType = type;
  itemTipLabel->text = TipOf(type);
}

void ItemTipUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::ITEMTIPUI, true); }

}  // namespace tamber
