/*
 * Three small widgets that show amounts. NumAnimation counts a label up over several frames,
 * driven by Step after StartNumAnim has set the pace. ResultUIItem shows an icon with a number and
 * remembers the kind of reward, so that a later tap can open the matching tip. ResultShowItem runs
 * a chain of tweens and destroys its own object at the end.
 */
#include "gameflow/result/result_widgets.h"

#include <fmt/format.h>

#include "engine/animation/tween.h"
#include "engine/scene/registry.h"
#include "events/drops/item_tip_ui.h"
#include "ui/game_helper.h"
#include "ui/image_util.h"
#include "ui/music_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(NumAnimation)
ENGINE_COMPONENT(ResultUIItem)
ENGINE_COMPONENT(ResultShowItem)

void NumAnimation::Describe(Fields<NumAnimation>& fields) {
  fields.Add("textNum", &NumAnimation::textNum);
  fields.Add("m_Frame", &NumAnimation::m_Frame);
}

void NumAnimation::StartNumAnim(int total) {
  cur_Num = 0;
  m_TotalNum = total;
  // The total is spread over 2.5 seconds of m_Frame steps: 1000 at 50 gives 1000 / 125 = 8 a step.
  // At least 1 is kept, since a total of 100 would round down to 0 and never advance.
  m_Speed = std::max(FloorToInt(float(total) / (m_AnimTime * float(m_Frame))), 1);
  Is_StartAnim = true;
}

void NumAnimation::Step() {
  if (!Is_StartAnim) return;
  // The last step sets the total itself, so the label ends exact whatever the rounding. A total of
  // 0 is written in the first step and the animation stops.
  Is_StartAnim = m_Speed < m_TotalNum - cur_Num;
  cur_Num = Is_StartAnim ? cur_Num + m_Speed : m_TotalNum;
  textNum->text = std::to_string(cur_Num);
}

void ResultUIItem::Describe(Fields<ResultUIItem>& fields) {
  fields.Add("imgItem", &ResultUIItem::imgItem);
  fields.Add("textNum", &ResultUIItem::textNum);
  fields.Add("m_Type", &ResultUIItem::m_Type);
  fields.Message("OnItemClick", &ResultUIItem::OnItemClick);
}

void ResultUIItem::Refresh(int tipType, const std::string& iconName, int number) {
  // Kept for OnItemClick, which looks up the tip by it.
  m_ItemTipUIType = tipType;
  GameHelper::SetSpriteCustom(imgItem, iconName);
  textNum->text = std::to_string(number);
}

void ResultUIItem::OnItemClick() {
  MusicManager::PlayButtonClick();
  using enum BoxRewardType;
  // By the kind of drop. Props and coins need no explaining.
  constexpr std::optional<BoxRewardType> kTips[] = {PUZZLE, PUZZLE, PUZZLE, PUZZLE, MELON,    PEACH, {},   {},
                                                    {},     TICKET, TICKET, TICKET, ACTIVITY, APPLE, SWEAT};
  // The cast turns a negative kind into a huge index, so one comparison rejects both ends. Kind 5
  // opens the peach tip, while kind 8 has an empty entry and opens nothing.
  if (size_t(m_ItemTipUIType) < std::size(kTips) && kTips[m_ItemTipUIType])
    ItemTipUI::Show(*kTips[m_ItemTipUIType]);
}

void ResultShowItem::Describe(Fields<ResultShowItem>& fields) {
  fields.Add("itemIcon", &ResultShowItem::itemIcon);
  fields.Add("itemText", &ResultShowItem::itemText);
}

void ResultShowItem::Show(const std::string& imageName, int count) {
  ImageUtil::SetSprite(itemIcon, imageName);
  itemText->text = fmt::format("x{}", count);
  SceneObject& label = Object();
  // Rises 50 units from its present place in one second, then fades for another, then is
  // destroyed. Call it once on an object, and keep no plain pointer to it afterwards.
  MoveTo(label, label.LocalPosition() + Vector3::kUp * 50, 1).Then([&label] {
    FadeTo(label, 0, 1).Then([&label] { label.Destroy(); });
  });
}

}  // namespace tamber
