/*
 * Shows item counts in two ways. RewardItemUI is filled on each init call, from an item or from an
 * id and a count. ItemListener follows the inventory instead: it refreshes on Init, on being
 * enabled and on count events for its own item.
 */
#include "ui/widgets/item_widgets.h"

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "progression/inventory/item_manager.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(RewardItemUI)
ENGINE_COMPONENT(ItemListener)

void RewardItemUI::Describe(Fields<RewardItemUI>& fields) {
  fields.Add("m_labNum", &RewardItemUI::m_labNum).Optional();
  fields.Add("m_icon", &RewardItemUI::m_icon).Optional();
  fields.Add("m_other", &RewardItemUI::m_other).Optional();
}

void RewardItemUI::init(const Item& item, std::string_view stf) {
  if (m_icon) GameHelper::SetSpriteCustom(m_icon, item.spriteName);
  // A count of 5 turns "x{0}" into "x5".
  if (m_labNum) m_labNum->text = Replace(stf, "{0}", std::to_string(item.Count()));
  if (m_other) m_other->SetActive(false);
}

void RewardItemUI::init(int itemID, int count, std::string_view stf) {
  init(*ItemManager::instance->CloneItem(itemID, 0, count), stf);
}

void ItemListener::Describe(Fields<ItemListener>& fields) {
  fields.Add("m_itmeID", &ItemListener::m_itmeID);
  fields.Add("m_labelNumber", &ItemListener::m_labelNumber).Optional();
}

void ItemListener::Init(int id, Ref<Label> label) {
  m_itmeID = id;
  m_labelNumber = label;
  // The object may already be enabled, and then nothing else would fill the label before the next
  // count event.
  Refresh();
}

void ItemListener::WhenEnabled() {
  GameEventDispatcher::addListener(ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG,
                                   {this, &ItemListener::OnCountChanged});
  // Counts may have changed while the listener was disabled and unsubscribed.
  Refresh();
}

void ItemListener::WhenDisabled() {
  // The pair of object and method is the one given to addListener.
  GameEventDispatcher::removeListener(ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG,
                                      {this, &ItemListener::OnCountChanged});
}

void ItemListener::OnCountChanged(const std::any&, const GameEvent& event) {
  const auto* change = event.As<ItemCountChangeEvent>();
  if (change && change->itemId == m_itmeID) Refresh();
}

void ItemListener::Refresh() {
  // Without a label or an item id the text stays as it was.
  if (m_labelNumber && m_itmeID != ItemID::None)
    m_labelNumber->text = std::to_string(ItemManager::CountOf(m_itmeID));
}

}  // namespace tamber
