#pragma once

#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "foundation/game_event.h"
#include "progression/inventory/item_id.h"

namespace tamber {

class Item;

/// An item's icon with a count.
class RewardItemUI : public engine::Component {
 public:
  static void Describe(engine::Fields<RewardItemUI>& fields);

  /// `stf` holds "{0}" where the count goes.
  void init(const Item& item, std::string_view stf = "x{0}");
  void init(int itemID, int count, std::string_view stf = "x{0}");

  engine::Ref<engine::Label> m_labNum;
  engine::Ref<engine::Picture> m_icon;
  engine::Ref<engine::SceneObject> m_other;
};

/// Keeps a label showing how many of an item the player has.
class ItemListener : public engine::Component {
 public:
  static void Describe(engine::Fields<ItemListener>& fields);

  void Init(int id, engine::Ref<engine::Label> label);

  int m_itmeID = ItemID::None;
  engine::Ref<engine::Label> m_labelNumber;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override;
  void OnCountChanged(const std::any& sender, const GameEvent& event);
  void Refresh();
};

}  // namespace tamber
