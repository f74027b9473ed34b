#include "standins/simulated_page.h"

#include <deque>

#include "engine/scene/registry.h"
#include "engine/ui/label.h"
#include "ui/game_helper.h"
#include "ui/iptv_panel.h"

namespace tamber::standins {

namespace {

constexpr const char* kPanel = "currentUI/SimulatedPage";
/// Above the message dialog.
constexpr int kDepth = 3000;

/// The first is on the screen.
std::deque<PageContent>& Pages() {
  static std::deque<PageContent> pages;
  return pages;
}

void Choose(int button);

class SimulatedPage : public IptvPanel {
 public:
  static void Describe(engine::Fields<SimulatedPage>& fields) {
    fields.Extends<IptvPanel>();
    fields.Add("title", &SimulatedPage::title);
    fields.Add("text", &SimulatedPage::text);
    fields.Add("buttons", &SimulatedPage::buttons);
    fields.Message("OnChoose", &SimulatedPage::OnChoose);
    fields.Message("OnClose", &SimulatedPage::OnClose);
  }

  void Fill(const PageContent& content) {
    title->text = content.title;
    text->text = content.text;
    for (size_t i = 0; i < buttons.size(); ++i) {
      buttons[i]->SetActive(i < content.buttons.size());
      if (i < content.buttons.size()) buttons[i]->FindInChildren<engine::Label>()->text = content.buttons[i];
    }
  }

 private:
  void OnChoose(int button) { Choose(button); }
  void OnClose() { CloseSimulatedPage(); }

  engine::Ref<engine::Label> title, text;
  std::vector<engine::Ref<engine::SceneObject>> buttons;
};
ENGINE_COMPONENT(SimulatedPage)

void ShowFirst() {
  if (!GameHelper::isGame()) return CloseSimulatedPage();
  GameHelper::ShowPanelCustom<SimulatedPage>(kPanel, kDepth)->Fill(Pages().front());
}

void Choose(int button) {
  if (Pages().empty()) return;
  const std::function<void(int)> onChoice = std::move(Pages().front().onChoice);
  Pages().pop_front();
  if (GameHelper::isGame()) GameHelper::HidePanelCustom(kPanel, false);
  if (!Pages().empty()) ShowFirst();
  if (onChoice) onChoice(button);
}

}  // namespace

void ShowSimulatedPage(PageContent content) {
  Pages().push_back(std::move(content));
  if (Pages().size() == 1) ShowFirst();
}

void ShowSimulatedAdvert(std::function<void(bool)> done) {
  ShowSimulatedPage({"广告", "手机上会在这里播放一段广告。", {"看完了", "跳过"}, [done](int choice) {
                       done(choice == 0);
                     }});
}

void CloseSimulatedPage() {
  if (!Pages().empty()) Choose(int(Pages().front().buttons.size()) - 1);
}

}  // namespace tamber::standins
