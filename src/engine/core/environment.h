#pragma once

#include <string>

#include "engine/math/vector.h"

namespace engine {

enum class Platform { Android, IPhone, Editor };

/// What the program runs on and where its files are. Filled in before the first scene loads.
struct Environment {
  bool IsAndroid() const { return platform == Platform::Android; }
  bool IsIPhone() const { return platform == Platform::IPhone; }
  bool IsEditor() const { return platform == Platform::Editor; }

  Platform platform = Platform::Android;
  bool tv = false;
  bool offline = false;
  /// False in the edit mode of the tools, where only components that ask for it get callbacks.
  bool playing = true;
  /// The baked content, read-only. Neither folder ends in a slash.
  std::string contentFolder;
  /// Saves, downloads and logs.
  std::string dataFolder;
  /// The size that the game and the pointer see, origin at the bottom left. The window scales and
  /// letterboxes it, so the game plays the same in any window.
  Vector2 screenSize{720, 1280};
  std::string deviceModel = "Linux desktop";
  std::string language = "Chinese";
  int memoryMegabytes = 2048;
};

Environment& Env();

/// "content" beside the folder that holds the running program, or in "share/tamber" there when the program is
/// installed.
std::string ContentFolderOfProgram();

/// The folder for one kind of the user's files, as the desktop's rules give it: what `variable` names when
/// that is an absolute path, or else `underHome` below an absolute $HOME. Empty when neither names one: a
/// relative path would lead somewhere else from each folder that the program starts in.
std::string UsersFolder(const char* variable, const char* underHome);

}  // namespace engine
