/*
 * Shows the player's coins and diamonds in a bar and opens the customer service page. The bar
 * reads its numbers from ItemManager when it is enabled and again when an item event names one of
 * the two currencies. The service panel has no state besides the shared host.
 */
#include "shop/panels/service_widgets.h"

#include "engine/io/web.h"
#include "engine/scene/registry.h"
#include "progression/inventory/item_manager.h"
#include "shop/panels/shop_ui.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(PlayerAssetUI)
ENGINE_COMPONENT(ServiceUI)

void PlayerAssetUI::Describe(Fields<PlayerAssetUI>& fields) {
  fields.Add("textCoin", &PlayerAssetUI::textCoin);
  fields.Add("textDiamond", &PlayerAssetUI::textDiamond);
  fields.Message("OnClickAdd", &PlayerAssetUI::OnClickAdd);
}

void PlayerAssetUI::WhenCreated() {
  // Listens from creation to destruction, so events also reach the bar while it is disabled.
  GameEventDispatcher::addListener(ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG,
                                   {this, &PlayerAssetUI::OnItemEvent});
}

void PlayerAssetUI::WhenDestroyed() {
  // Must name the same tag and method as the call in WhenCreated, or the listener stays registered
  // after the bar is gone.
  GameEventDispatcher::removeListener(ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG,
                                      {this, &PlayerAssetUI::OnItemEvent});
}

void PlayerAssetUI::OnItemEvent(const std::any&, const GameEvent& event) {
  const auto* change = event.As<ItemCountChangeEvent>();
  // Events of another type give null and are passed over, as are changes to other items.
  if (change && (change->itemId == ItemID::Coin || change->itemId == ItemID::Diamond)) Refresh();
}

void PlayerAssetUI::Refresh() {
  textCoin->text = std::to_string(ItemManager::CountOf(ItemID::Coin));
  textDiamond->text = std::to_string(ItemManager::CountOf(ItemID::Diamond));
}

void PlayerAssetUI::OnClickAdd() { ShopUI::Show(); }

void ServiceUI::Describe(Fields<ServiceUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Message("OnComplain", &ServiceUI::OnComplain);
  fields.Message("OnClose", &ServiceUI::OnClose);
}

void ServiceUI::Show() { GameHelper::ShowPanelCustom(UIPanelNames::SERVICEUI, 0); }

void ServiceUI::OnComplain() {
  if (host.empty()) return GameHelper::Tip("此版本没有客服网页");
  OpenUrl("http://" + host + ":8100/tamber/index.php?m=Top&a=kefu");
}

void ServiceUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::SERVICEUI, false); }

}  // namespace tamber
