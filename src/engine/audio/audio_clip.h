#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Document;

/// A sound file. Loading reads and checks it and keeps only its length; samples are decoded when a device
/// plays it.
class AudioClip {
 public:
  /// By resource path, loaded once and kept. A fault and null when it is missing or unreadable.
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  /// For paths that may rightly be absent: null without a fault, unless the file is there and damaged.
  static std::shared_ptr<AudioClip> Find(std::string_view path);
  /// Authored as its resource path.
  static std::shared_ptr<AudioClip> FromContent(const Document& node);

  /// Its file's bytes, read anew, so that only the sounds being decoded or streamed are held in memory.
  /// Throws ContentError when the file has changed since the clip was loaded.
  std::shared_ptr<const std::string> Bytes() const;

  /// The last part of the resource path.
  std::string name;
  /// Its resource path and extension: "Audios/tap" and ".wav".
  std::string path, extension;
  /// Seconds.
  float length = 0;
};

}  // namespace engine
