/*
 * Shows a popup listing items and counts, which slides in, pauses, slides out and is then cleared.
 * ShowAlertPicTip stops a running popup, resets it, builds the lines from the text and starts the
 * timed routine. The positions saved at creation are what the layout and the reset work from, so
 * repeated popups do not drift.
 */
#include "gameflow/popups/alert_pic_manager.h"

#include <fmt/format.h>

#include "engine/animation/tween.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "progression/inventory/item_manager.h"
#include "ui/image_util.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(AlertPicItem)
ENGINE_COMPONENT(AlertPicManager)

void AlertPicItem::Describe(Fields<AlertPicItem>& fields) {
  fields.Add("imgItem", &AlertPicItem::imgItem);
  fields.Add("textNum", &AlertPicItem::textNum);
}

// The item is dereferenced at once, so the id must be one that ItemManager knows.
void AlertPicItem::SetItem(int itemId, int num) {
  m_Item = ItemManager::instance->GetItem(itemId);
  ImageUtil::SetSprite(imgItem, m_Item->spriteName);
  textNum->text = fmt::format("x{}", num);
}

void AlertPicManager::Describe(Fields<AlertPicManager>& fields) {
  fields.Add("itemTemplate", &AlertPicManager::itemTemplate);
  fields.Add("transFather", &AlertPicManager::transFather);
  fields.Add("transItemFather", &AlertPicManager::transItemFather);
  fields.Add("rectImageBG", &AlertPicManager::rectImageBG);
  fields.Add("m_AlertItemHeight", &AlertPicManager::m_AlertItemHeight);
  fields.Add("m_AlertItemDistance", &AlertPicManager::m_AlertItemDistance);
  fields.Add("m_AnimStartPos", &AlertPicManager::m_AnimStartPos);
  fields.Add("m_AnimPausePos", &AlertPicManager::m_AnimPausePos);
  fields.Add("m_AnimEndPos", &AlertPicManager::m_AnimEndPos);
  fields.Add("m_StartTime", &AlertPicManager::m_StartTime);
  fields.Add("m_PauseTime", &AlertPicManager::m_PauseTime);
  fields.Add("m_EndTime", &AlertPicManager::m_EndTime);
}

// Has to run before the first popup, because both LayOut and ResetHide place objects from these
// saved positions.
void AlertPicManager::WhenCreated() {
  instance = this;
  m_AlertItemFatherPosBackUp = transItemFather->LocalPosition();
  m_FatherPosBackUp = transFather->LocalPosition();
}

void AlertPicManager::ShowAlertPicTip(const std::string& data, float delayTime) {
  // Stopping the old routine comes first: left running, it would reach its own ResetHide and wipe
  // the new list halfway through.
  StopAllRoutines();
  ResetHide();
  LayOut(data);
  Run(StartAnimation(delayTime));
}

void AlertPicManager::LayOut(const std::string& data) {
  constexpr float kWidth = 380;
  const std::vector<std::string> entries = Split(data, ',');
  const int count = int(entries.size());
  // The step from one line to the next; with the default height 100 and distance 20 it is 120.
  const float pitch = m_AlertItemDistance + m_AlertItemHeight;
  for (int index = 0; index < count; ++index) {
    const std::vector<std::string> fields = Split(entries[index], '_');
    // An entry without "_" has a single field, so the count becomes empty instead of being read
    // past the end.
    const std::optional<int> itemId = ParseInt(fields[0]),
                             num = fields.size() > 1 ? ParseInt(fields[1]) : std::nullopt;
    if (!itemId || !num) return;
    const Ref<SceneObject> line = Instantiate(itemTemplate, transItemFather);
    // Makes the copy visible even when the template itself is kept inactive.
    line->SetActive(true);
    // The division is between integers. Three lines sit at 120, 0 and -120 with the default sizes;
    // two sit at 120 and 0.
    line->SetLocalPosition({0, pitch * float(count / 2 - index), 0});
    m_ItemList.push_back(line->Find<AlertPicItem>());
    m_ItemList.back()->SetItem(*itemId, *num);
  }
  // An even count has no middle line, so the parent moves down, by default 20 + 50 = 70, which
  // brings two lines to 50 and -70. An odd count needs no shift.
  const float drop = count % 2 == 0 ? m_AlertItemDistance + m_AlertItemHeight / 2 : 0;
  transItemFather->SetLocalPosition(m_AlertItemFatherPosBackUp + Vector3::kDown * drop);
  // One distance more than the steps add up to, leaving a margin: three lines give 20 + 360 = 380.
  rectImageBG->SetSize({kWidth, m_AlertItemDistance + pitch * float(count)});
}

Routine AlertPicManager::StartAnimation(float delayTime) {
  co_await Seconds(delayTime);
  transFather->SetActive(true);
  transFather->SetLocalPosition(m_AnimStartPos);
  MoveTo(*transFather, m_AnimPausePos, m_StartTime);
  // The wait covers the slide-in as well as the pause. With the default times the slide-out starts
  // 0.8 seconds after the delay and the popup is cleared at 1.1.
  co_await Seconds(m_StartTime + m_PauseTime);
  MoveTo(*transFather, m_AnimEndPos, m_EndTime).With(Ease::In);
  co_await Seconds(m_EndTime);
  ResetHide();
}

// Serves both the normal end and the start of a new popup, so it must also work mid-slide: tweens
// are stopped before the position is restored, or they could move it again. The list is emptied
// before the lines it refers to are destroyed.
void AlertPicManager::ResetHide() {
  StopTweens(*transFather);
  transFather->SetActive(false);
  transFather->SetLocalPosition(m_FatherPosBackUp);
  transItemFather->SetLocalPosition(m_AlertItemFatherPosBackUp);
  m_ItemList.clear();
  for (const Ref<SceneObject>& line : transItemFather->Children()) line->DestroyNow();
}

}  // namespace tamber
