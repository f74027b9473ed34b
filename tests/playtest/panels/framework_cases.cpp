/*
 * Opens the shared dialogs, the universal view and two kit samples with fixed texts, one named
 * case for each. The samples get a small component that handles their messages: a pick raises a
 * tip, and a close hides the panel by the path that opened it.
 */
#include "engine/scene/registry.h"
#include "playtest/panels/panel_cases.h"
#include "ui/dialog_ui.h"
#include "ui/game_helper.h"
#include "ui/purchase/pay_widgets.h"
#include "ui/widgets/ui_universal_view.h"

namespace tamber {
namespace {

/// The code behind the kit's samples.
class KitSample : public engine::Component {
 public:
  // The handlers are bound under string names, so renaming a method does not rename its message.
  static void Describe(engine::Fields<KitSample>& fields) {
    fields.Message("OnPick", &KitSample::OnPick);
    fields.Message("OnClose", &KitSample::OnClose);
  }
  static void Show(const std::string& path) {
    // The path is stored only after the component has been added, so code that runs during the
    // adding would still find it empty.
    UIManager::instance->ShowPanel(path, 500)->Add<KitSample>()->path = path;
  }

 private:
  void OnPick() { GameHelper::Tip("购买成功"); }
  void OnClose() { UIManager::instance->HidePanel(path, true); }

  std::string path;
};
ENGINE_COMPONENT(KitSample)

void HideView(bool) { UIUniversalView::Hide(); }

const PanelCases kCases{
    {"DialogUI", [](Playtest&) { DialogUI::ShowDialog("钻石不足，是否前往商店购买更多钻石？", {}); }},
    {"DialogUI.tip",
     [](Playtest&) {
       DialogUI::ShowDialog("确定要退出本局游戏吗？", {}, false, DialogAttr::kOwnButtonText, "退出");
       GameHelper::Tip("恭喜获得10钻石");
     }},
    {"UIUniversalView",
     [](Playtest&) {
       // HideView ignores its bool, so the view hides whichever value the callback is given.
       UIUniversalView::Show("新道具", "安全帽可以抵挡一次撞击，现在就装备上吗？", "item_helmet", "装备",
                             "以后", HideView);
     }},
    {"UIUniversalView.single",
     [](Playtest&) {
       UIUniversalView::Show("", "网络连接失败，请稍后再试。", "", "确定", "", HideView, true);
     }},
    {"ExaminationUI",
     [](Playtest&) {
       const auto panel = GameHelper::ShowPanelCustom<PayBtnExaminationUI>("currentUI/ExaminationUI", 0);
       panel->showText->text = "是否花费 12  万, 购买解锁角色";
     }},
    {"KitList", [](Playtest&) { KitSample::Show("samples/List"); }},
    {"KitPage", [](Playtest&) { KitSample::Show("samples/Page"); }},
};

}  // namespace
}  // namespace tamber
