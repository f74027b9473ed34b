/*
 * Puts a panel on the TV remote's focus stack when it is enabled, takes it off when disabled, and
 * decides which of its controls can take the focus.
 */
#include "ui/iptv_panel.h"

#include "engine/scene/registry.h"
#include "engine/ui/containers.h"
#include "ui/iptv_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(IptvPanel)

void IptvPanel::Describe(Fields<IptvPanel>& fields) {
  fields.Add("buttonList", &IptvPanel::buttonList).Optional();
  fields.Add("defaultButtonIndex", &IptvPanel::defaultButtonIndex);
}

bool IptvPanel::CheckButtonEnable(int index) const {
  if (index < 0 || index >= std::ssize(buttonList) || !buttonList[index]) return false;
  const SceneObject& control = buttonList[index]->Object();
  if (!control.IsActiveInTree()) return false;
  // A control in a scroll list is judged by the list's position, so one scrolled out of view can
  // still take the focus.
  const Ref<ScrollList> list = control.FindInParents<ScrollList>();
  return IptvManager::CheckUIComponentVisible((list ? list->Object() : control).Position());
}

void IptvPanel::FindAllButtons() {
  buttonList = Object().FindAllInChildren<Control>(Search::IncludeInactive);
  std::erase_if(buttonList, [](const Ref<Control>& control) {
    return control->focus == Control::Focus::Never || !(control.As<Button>() || control.As<Toggle>());
  });
}

void IptvPanel::WhenEnabled() {
  if (!IptvManager::Instance) return;
  // Once a list was found empty the mark stays, even after the list has been filled.
  listsItself |= buttonList.empty();
  IptvManager::Instance->InitButtons(*this, true);
}

void IptvPanel::WhenDisabled() {
  if (IptvManager::Instance) IptvManager::Instance->outPanel(*this);
}

}  // namespace tamber
