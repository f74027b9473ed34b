/*
 * Passes panel calls on to the UIManager under the name that fits the device, and adds small
 * helpers for tips, sprites, layers, swipes and stored times. Phone and TV names part in
 * PathForDevice alone, so showing, hiding and finding a panel agree on its name as long as
 * IptvManager::Instance does not change in between. The helpers keep no state and lean on the
 * managers they call.
 */
#include "ui/game_helper.h"

#include "engine/io/text.h"
#include "foundation/file_util.h"
#include "foundation/player_utils.h"
#include "progression/inventory/item_manager.h"
#include "ui/dialog_ui.h"
#include "ui/image_util.h"
#include "ui/iptv_manager.h"
#include "ui/widgets/item_widgets.h"
#include "ui/widgets/swipe_listeners.h"

namespace tamber {

using namespace engine;

namespace {

// A name without "currentUI" is the same on both devices.
std::string PathForDevice(std::string_view panelName) {
  return GameHelper::IsIptv() ? Replace(panelName, "currentUI", "iptvUI") : std::string(panelName);
}

}  // namespace

bool GameHelper::IsIptv() { return bool(IptvManager::Instance); }

UIManager::Panel GameHelper::ShowPanelCustom(std::string_view panelName, int priority) {
  return UIManager::instance->ShowPanel(PathForDevice(panelName), priority);
}

void GameHelper::HidePanelCustom(std::string_view panelName, bool isDestroy) {
  UIManager::instance->HidePanel(PathForDevice(panelName), isDestroy);
}

UIManager::Panel GameHelper::GetPanelCustom(std::string_view panelName) {
  return UIManager::instance->GetPanel(PathForDevice(panelName));
}

void GameHelper::ShowDialogPanel(std::string TipString, CallBack_Void_B callBack, bool isPay, int payid,
                                 std::string btnStr, bool showShop, int buyItemID) {
  DialogUI::ShowDialog(std::move(TipString), std::move(callBack), isPay, payid, std::move(btnStr), showShop,
                       buyItemID);
}

void GameHelper::Tip(const std::string& tip) {
  if (isGame()) UIManager::instance->showAlertTip(tip);
}

// The tip is taken by value because the routine outlives the call. Tip looks for the menus after
// the wait, so a tip whose menus are gone by then is dropped.
Routine GameHelper::showAlertTip(std::string tip, float delayTime) {
  co_await Seconds(delayTime);
  Tip(tip);
}

Routine GameHelper::YieldCallback(float t, CallBack_Void callback) {
  co_await Seconds(t);
  callback();
}

// An empty name only disables the picture and leaves its old sprite in place. An unknown name
// still enables it, and ImageUtil then reports the fault and sets null.
void GameHelper::SetSpriteCustom(Ref<Picture> image, std::string_view spriteName) {
  image->SetEnabled(!spriteName.empty());
  if (!spriteName.empty()) ImageUtil::SetSprite(image, spriteName);
}

void GameHelper::SetSpriteCustom(Ref<Picture> image, SpritePtr sprite) {
  image->SetEnabled(sprite != nullptr);
  if (sprite) image->sprite = std::move(sprite);
}

void GameHelper::SetSpriteCustom(Ref<Button> button, std::string_view spriteName) {
  if (const Ref<Picture> face = button->Face()) SetSpriteCustom(face, spriteName);
}

void GameHelper::SetSpriteCustom(Ref<Button> button, SpritePtr sprite) {
  if (const Ref<Picture> face = button->Face()) SetSpriteCustom(face, std::move(sprite));
}

void GameHelper::SetLayer(SceneObject& object, Layer layer) {
  object.layer = layer;
  for (SceneObject* child : object.ChildList()) SetLayer(*child, layer);
}

// The smaller ratio wins: a native 200x100 in a size of 100x100 gives min(0.5, 1) = 0.5, so
// 100x50. Small pictures grow by the same rule. The test keeps a zero native size from being a
// divisor.
void GameHelper::setScaleBySize(Ref<Picture> image, Vector2 size) {
  const Vector2 native = image->NativeSize();
  if (native.x > 0 && native.y > 0)
    image->GetRect().SetSize(native * std::min(size.x / native.x, size.y / native.y));
}

// The listener is shared but the handler is added, so a second call on the same object makes a
// swipe run both pairs of callbacks.
void GameHelper::addTouchListener(SceneObject& object, CallBack_Void callbackLeft,
                                  CallBack_Void callbackRight) {
  object.FindOrAdd<TouchListener>()->mOnSliderListener +=
      [=](bool toRight) { toRight ? callbackRight() : callbackLeft(); };
}

void GameHelper::addItemListener(int itemId, Ref<Label> label) {
  label->Object().Add<ItemListener>()->Init(itemId, label);
}

int GameHelper::getItemCountByTag(std::string_view tag) {
  return int(std::ranges::count(ItemManager::instance->getItems(), tag, &Item::tag));
}

void GameHelper::saveTimeByKey(std::string_view key, DateTime time) {
  PlayerUtils::Save(key, fmt::format("{}-{}-{} {}:{}:{}", time.Year(), time.Month(), time.Day(), time.Hour(),
                                     time.Minute(), time.Second()));
}

DateTime GameHelper::getTimeByKey(std::string_view key, DateTime time) {
  return DateTime::Parse(PlayerUtils::GetString(key)).value_or(time);
}

bool GameHelper::WriteTable(std::string_view path, ConstTableRef rows) {
  return FileUtil::writeConfigToFile(path, rows, false);
}

}  // namespace tamber
