#pragma once

#include "engine/ui/label.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// `SWEAT` is honey.
enum class BoxRewardType {
  TICKET,
  PEACH,
  MELON,
  PUZZLE,
  ACTIVITY,
  EGG,
  APPLE,
  SWEAT,
  COMPETITION,
  GETINGPETTIPS
};

/// Says what one of the result screen's rewards is good for.
class ItemTipUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<ItemTipUI>& fields);
  static inline engine::Ref<ItemTipUI> instance;
  static void Show(BoxRewardType type);
  /// Opens it for a pet whose model is being fetched, leaving the text as it is.
  static void showLoadTips(std::string_view modelId, int version);

  void Refresh(BoxRewardType type);
  void OnClose();
  void OnCancel() { OnClose(); }

  engine::Ref<engine::Label> itemTipLabel;
  BoxRewardType curType = BoxRewardType::TICKET;
  std::string modelId;
  int version = 1;

 private:
  void WhenCreated() override { instance = this; }
};

}  // namespace tamber
