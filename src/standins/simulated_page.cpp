/*
 * Shows pages one at a time from a queue. A new page appears at once only if the queue was empty;
 * otherwise it waits its turn. A button and the back key both end in Choose, which takes the page
 * off, shows the next one and then calls back. While isGame is false no panel is opened, and the
 * waiting pages are answered with their last button.
 */
#include "standins/simulated_page.h"

#include <deque>

#include "engine/scene/registry.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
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

// Declared ahead because the class below calls it, while its body needs ShowFirst, which in turn
// needs the whole class.
void Choose(int button);

class SimulatedPage : public IptvPanel {
 public:
  static void Describe(engine::Fields<SimulatedPage>& fields) {
    fields.Extends<IptvPanel>();
    fields.Add("title", &SimulatedPage::title);
    fields.Add("text", &SimulatedPage::text);
    fields.Add("picturedText", &SimulatedPage::picturedText);
    fields.Add("picture", &SimulatedPage::picture);
    fields.Add("plain", &SimulatedPage::plain);
    fields.Add("pictured", &SimulatedPage::pictured);
    fields.Add("buttons", &SimulatedPage::buttons);
    fields.Message("OnChoose", &SimulatedPage::OnChoose);
    fields.Message("OnClose", &SimulatedPage::OnClose);
  }

  void Fill(const PageContent& content) {
    title->text = content.title;
    const bool hasPicture = !content.picture.empty();
    plain->SetActive(!hasPicture);
    pictured->SetActive(hasPicture);
    engine::Label& message = *(hasPicture ? picturedText : text);
    message.text = content.text;
    // Lists and rules read from the left; a line or two stands in the middle.
    message.align =
        content.text.find('\n') == std::string::npos ? engine::Align::Center : engine::Align::Left;
    if (hasPicture) picture->sprite = engine::ShownAlone(engine::LoadSprite(content.picture));
    // Goes over the panel's buttons rather than the captions, so that a button without a caption
    // is switched off.
    for (size_t i = 0; i < buttons.size(); ++i) {
      buttons[i]->SetActive(i < content.buttons.size());
      if (i < content.buttons.size()) buttons[i]->FindInChildren<engine::Label>()->text = content.buttons[i];
    }
  }

 private:
  void OnChoose(int button) { Choose(button); }
  void OnClose() { CloseSimulatedPage(); }

  engine::Ref<engine::Label> title, text, picturedText;
  engine::Ref<engine::Picture> picture;
  engine::Ref<engine::SceneObject> plain, pictured;
  std::vector<engine::Ref<engine::SceneObject>> buttons;
};
ENGINE_COMPONENT(SimulatedPage)

void ShowFirst() {
  // Closing leads through Choose back to here while pages remain, so the queue empties in one go.
  // Each callback waits for the pages behind it, so the last page's runs first.
  if (!GameHelper::isGame()) return CloseSimulatedPage();
  GameHelper::ShowPanelCustom<SimulatedPage>(kPanel, kDepth)->Fill(Pages().front());
}

void Choose(int button) {
  if (Pages().empty()) return;
  // Moved out first, because pop_front destroys the page that holds it.
  const std::function<void(int)> onChoice = std::move(Pages().front().onChoice);
  Pages().pop_front();
  if (GameHelper::isGame()) GameHelper::HidePanelCustom(kPanel, false);
  if (!Pages().empty()) ShowFirst();
  // Called last, so that the callback may show a page of its own: if the queue is empty by then,
  // that page appears at once.
  if (onChoice) onChoice(button);
}

}  // namespace

void ShowSimulatedPage(PageContent content) {
  Pages().push_back(std::move(content));
  if (Pages().size() == 1) ShowFirst();
}

PageContent AdvertPage() {
  return {"广告",
          "和布罗大一起奔跑！森林、小镇、雪山和玩具城，四大主题的跑酷冒险等你来闯。",
          {"关闭"},
          {},
          "logo"};
}

void ShowSimulatedAdvert(std::function<void(bool)> done) {
  PageContent advert = AdvertPage();
  advert.buttons = {"看完了", "跳过"};
  // The back key picks the last button, here index 1, so it counts as skipping and gives
  // done(false).
  advert.onChoice = [done](int choice) { done(choice == 0); };
  ShowSimulatedPage(std::move(advert));
}

void CloseSimulatedPage() {
  // Two buttons give index 1, one gives 0, and a page without buttons gives -1.
  if (!Pages().empty()) Choose(int(Pages().front().buttons.size()) - 1);
}

}  // namespace tamber::standins
