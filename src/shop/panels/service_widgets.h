#pragma once

#include "foundation/game_event.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// The bar of coins and diamonds, whose "+" leads to the shop. Its template is "kit/asset_bar".
class PlayerAssetUI : public engine::Component {
 public:
  static void Describe(engine::Fields<PlayerAssetUI>& fields);

  void Refresh();
  void OnClickAdd();

  engine::Ref<engine::Label> textCoin, textDiamond;

 private:
  void WhenCreated() override;
  void WhenEnabled() override { Refresh(); }
  void WhenDestroyed() override;
  void OnItemEvent(const std::any& sender, const GameEvent& event);
};

/// Customer service.
class ServiceUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<ServiceUI>& fields);
  static void Show();

  void OnComplain();
  void OnClose();

  /// Of the maker's web server. Without one there is no page to open.
  static inline std::string host;
};

}  // namespace tamber
