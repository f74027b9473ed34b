#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Document;

/// A sound file. Loading reads only its header; samples are decoded when a device plays it.
class AudioClip {
 public:
  /// By resource path, loaded once and kept. A fault and null when it is missing or unreadable.
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  /// For paths that may rightly be absent: null without a fault.
  static std::shared_ptr<AudioClip> Find(std::string_view path);
  /// Authored as its resource path.
  static std::shared_ptr<AudioClip> FromContent(const Document& node);

  /// The last part of the resource path.
  std::string name;
  std::string file;
  /// Seconds.
  float length = 0;
};

}  // namespace engine
