#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

class Document;
class ResourceSeal;
struct GpuTexture;

/// Pixels in the one block of memory that the picture decoder filled, handed on to the device without a copy
/// and freed as soon as the device has them.
class DecodedPixels {
 public:
  DecodedPixels() = default;
  /// Takes over `count` pixels allocated with malloc.
  DecodedPixels(Color32* pixels, size_t count);

  std::span<Color32> Pixels() const { return {pixels.get(), count}; }
  bool Empty() const { return count == 0; }
  /// What all decoded pixels not freed yet take, on any thread.
  static size_t BytesHeld();

 private:
  struct Free {
    // Zero when value-initialised, as an empty one is.
    size_t bytes;
    void operator()(Color32* pixels) const;
  };
  static inline std::atomic<size_t> bytesHeld = 0;
  std::unique_ptr<Color32[], Free> pixels;
  size_t count = 0;
};

/// A picture. Rows run from the bottom up, as v does, and alpha is not premultiplied.
class Texture {
  struct Undecoded {};

 public:
  Texture(int width, int height, Color32 fill = {});
  /// The size of a picture's file, whose pixels come from the file.
  Texture(Undecoded, int width, int height);
  Texture(const Texture&) = delete;

  static std::shared_ptr<Texture> FromColor(const Color& color);
  /// PNG or JPEG. Throws ContentError, naming `source`, when the bytes are no picture.
  static std::shared_ptr<Texture> FromImage(std::string_view bytes, std::string_view source = "image");
  /// The picture at a resource path, shared while anyone holds it. Null when there is none; one whose
  /// header is malformed is also a fault. What reads its pixels decodes them; for the device they are decoded
  /// beside the frames, from its first drawing on (from its loading on for one loaded ahead or named by
  /// content), and a window's frame draws without it until they are there. One that turns out damaged is a
  /// fault too, and shows clear.
  static std::shared_ptr<Texture> Load(std::string_view path);
  /// Loads the picture at a resource path for good and starts decoding it, and one that is `kept` also stays
  /// on the device once drawn: that is for the atlases that many panels share.
  static void LoadAhead(std::string_view path, bool kept = true);
  /// A picture loaded ahead that is on its way to the device, or else one whose first pixels for it are
  /// decoded, if any: for the display to send while it has little else to do. None once all are there.
  static std::shared_ptr<Texture> NextLoadedAhead();
  /// A resource path.
  static std::shared_ptr<Texture> FromContent(const Document& node);
  /// For a camera to draw into. Its pixels read as what was last drawn, and as clear without a display.
  static std::shared_ptr<Texture> RenderTarget(int width, int height);
  /// White throughout and clear to start with, its alpha set in blocks: a page of letters. It keeps one byte
  /// a pixel, and it has no colours to read, only Pixel and Alphas.
  static std::shared_ptr<Texture> AlphaOnly(int width, int height);

  int Width() const { return width; }
  int Height() const { return height; }
  Vector2 Size() const { return {float(width), float(height)}; }
  const std::vector<Color32>& Pixels() const;
  /// Clamped to the edges.
  Color32 Pixel(int x, int y) const;
  /// Replaces a block, cut to the picture. Only the rows touched are sent to the device again.
  void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> block);
  void SetPixel(int x, int y, Color32 color) { SetPixels(x, y, 1, 1, {&color, 1}); }
  /// Of a picture made AlphaOnly, one byte a pixel; empty for any other.
  const std::vector<uint8_t>& Alphas() const { return alphas; }
  /// SetPixels for a picture made AlphaOnly.
  void SetAlphas(int x, int y, int blockWidth, int blockHeight, std::span<const uint8_t> block);
  /// A copy of a block, clamped to the edges as Pixel is. A loaded picture whose pixels have left for the
  /// device reads them from its file for this and does not keep them.
  std::unique_ptr<Texture> Block(int x, int y, int blockWidth, int blockHeight) const;
  std::string EncodePng() const;

  std::string name;
  /// Only the blocks set since it was made reach the device, whose copy may hold anything elsewhere: for a
  /// picture that is only ever read where it was set, such as a page of letters.
  bool sendsOnlyWhatIsSet = false;
  /// White throughout, so that only its alpha tells: the device keeps that alone, in a quarter of the memory.
  bool alphaOnly = false;

 private:
  friend struct GpuTexture;
  struct Decoding;
  /// Throws ContentError for a file whose header is malformed.
  static std::shared_ptr<Texture> Read(std::string_view path);
  /// On a thread, after the others asked for, or before them when a frame is to draw it.
  void StartDecoding(bool drawnNow) const;
  void RestorePixels() const;
  /// Throws ContentError when it is not the file that was baked.
  const std::string& CheckedFile() const;
  /// The file's pixels premultiplied, as the device takes them, once they are decoded; `wait` waits for them.
  /// Empty when the file turns out damaged: the picture then shows clear.
  std::optional<DecodedPixels> TakeDeviceForm(bool wait) const;
  /// Starts decoding the file a band of rows at a time, from the top, where it can be, unless its decoding
  /// has begun: so that the device's copy fills as the decoded pixels go, and those are never held whole.
  /// Its first band waits behind the others asked for unless a frame is to draw it.
  bool StartDecodingByBands(int rowsPerBand, bool drawnNow) const;
  /// For a new copy on the device: whether the file is decoded by bands, as `wanted` where it can be. Bands
  /// taken by an earlier copy, or not wanted, are let go.
  bool DecodeByBands(bool wanted, int rowsPerBand) const;
  /// The next band of a file decoded by bands, premultiplied, its rows from the bottom up, once it is
  /// decoded; `wait` waits for it. The one after it is decoded meanwhile. Empty when the file turns out
  /// damaged: the picture then shows clear.
  std::optional<DecodedPixels> TakeDeviceBand(bool wait) const;
  /// Whether TakeDeviceBand would have one at once.
  bool BandReady() const;
  /// Has a thread decode the next band, before the others asked for when a frame is to draw it.
  static void QueueBand(const std::shared_ptr<Decoding>& decoding, bool drawnNow);
  /// Premultiplied, as the device takes them. Throws ContentError.
  static DecodedPixels DecodeDeviceForm(std::string_view bytes, std::string_view source);

  int width;
  /// Loaded ahead: the device keeps it however long it goes undrawn.
  bool kept = false;
  int height;
  /// The file of a loaded picture that is unchanged. While the device has the picture, this much smaller form
  /// stands in for `pixels`, which is then empty.
  mutable std::string file;
  /// Until `file` has been held to its digest, which its decoding thread does.
  mutable std::shared_ptr<const ResourceSeal> seal;
  mutable std::vector<Color32> pixels;
  /// In place of `pixels` for a picture made AlphaOnly.
  std::vector<uint8_t> alphas;
  mutable int firstStaleRow = 0;
  mutable int endStaleRow = 0;
  /// Above the rows that SetPixels has touched.
  int endSetRow = 0;
  mutable std::shared_ptr<GpuTexture> gpu;
  /// The device's form of `file`, on its way from a thread of its own.
  mutable std::shared_ptr<Decoding> decoding;
};

}  // namespace engine
