#pragma once

#include <string>

#include "engine/scene/scene_object.h"

namespace tamber {

enum class NOTE_FROM { GET_CD_KEY, OPEN_RANK, GET_RANK_DATA, OPEN_GAME_CENTER };
enum class NOTE_REASON { NO_NET };

/// The interface services that the platform SDK bridge calls.
class UIInf {
 public:
  virtual ~UIInf() = default;

  virtual void ShowAlertTip(const std::string& message) = 0;
  /// Panels are named by their phone path.
  virtual void ShowPanel(const std::string& panelName, int depth) = 0;
  virtual engine::Ref<engine::SceneObject> getPanel(const std::string& panelName) = 0;
  /// Tells the player why a page of the SDK did not open.
  virtual void showNotePanel(NOTE_FROM from, NOTE_REASON reason, const std::string& data) = 0;
};

}  // namespace tamber
