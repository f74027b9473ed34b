#pragma once

#include <algorithm>
#include <future>

#include "engine/render/display.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

/// Where each vertex attribute is bound, in every shader.
enum Attribute : unsigned { kPosition, kUv, kColor, kNormal, kBones, kWeights, kInstanceRows };

/// Has the bound vertex array read an attribute from the bound buffer.
void PointAttribute(Attribute attribute, int size, unsigned type, bool normalized, size_t stride,
                    size_t offset);
Color32 Premultiplied(Color32 color);

/// A mesh or texture's copy on the graphics device, made when it is first drawn. It may outlive the device.
class GpuResource {
 public:
  /// Everything made so far went down with the device.
  static void ForgetAll() {
    ++currentDevice;
    inUse = {};
  }
  static const DeviceMemory& InUse() { return inUse; }
  GpuResource() = default;
  GpuResource(const GpuResource&) = delete;

 protected:
  bool IsValid() const { return device == currentDevice; }

  static inline DeviceMemory inUse;

 private:
  static inline int currentDevice = 0;
  int device = currentDevice;
};

struct GpuMesh : GpuResource {
  /// Binds its vertex array. False, and a fault the first time, for a mesh whose triangles name missing
  /// vertices.
  static bool Bind(const Mesh& mesh, int indicesNeeded);
  /// The copy of a mesh that Bind has just bound.
  static const GpuMesh& Of(const Mesh& mesh) { return *mesh.gpu; }
  explicit GpuMesh(const Mesh& mesh);
  ~GpuMesh();

  unsigned vertexArray = 0;
  unsigned buffers[3] = {};
  int indexCount = 0;
  /// GL_UNSIGNED_INT or, for a packed mesh with few vertices, GL_UNSIGNED_SHORT.
  unsigned indexType = 0;
  int indexBytes = 4;
  int64_t bytes = 0;

 private:
  void FillPacked(const Mesh& mesh);
};

/// On the device, colours are premultiplied. A picture loaded from a file leaves the device when it has not
/// been drawn for a while, and comes back from its file when it is drawn again: a panel's atlases need not
/// stay for the rest of the game once the panel is closed.
struct GpuTexture : GpuResource {
  static constexpr float kIdleSeconds = 20;
  /// Past this much of file pictures on the device that can come back from their files, those that no frame
  /// has drawn for kBusySeconds leave at once, the longest unseen first: the panels that a player goes
  /// through in under kIdleSeconds would otherwise hold all their atlases together. The largest panel atlas
  /// fits in it, and the atlases that stay for good are not counted.
  static constexpr int64_t kRestorableBytesBudget = int64_t(12) << 20;
  static constexpr float kBusySeconds = 3;
  /// What a frame sends of pictures from files besides its drawing, the room made for new pictures counted
  /// as sent: a few milliseconds' worth, most of it the system's handing out fresh memory for that room.
  static constexpr int64_t kPixelsSentPerFrame = 2048 * 512;
  /// The rows of a picture that a frame sends at most, besides the room made for it.
  static int RowsPerBand(int width) { return std::max(1, int(kPixelsSentPerFrame / width)); }

  /// A `whole` frame, such as a screenshot, waits for every picture. Any other sends only so much, a band of
  /// rows at a time, and draws without the pictures that are not wholly on the device yet: they follow on
  /// later frames.
  static void StartFrame(bool whole);
  /// False when the picture cannot be drawn in this frame.
  [[nodiscard]] static bool Bind(const Texture& texture, bool mipmapped);

  /// Frees the copies of file pictures that no frame has drawn for kIdleSeconds of real time, and sooner
  /// over kRestorableBytesBudget.
  static void ReleaseIdle();
  /// Frees every copy, while the device is still there: pictures that caches keep to the end of the program
  /// then owe nothing to the device, nor to the list of copies.
  static void ReleaseAll();
  /// Makes it the framebuffer, with a depth buffer.
  static void BindAsTarget(const Texture& texture);
  /// Fetches what has been drawn into it since the last time.
  static void ReadBack(const Texture& texture);
  ~GpuTexture();

  /// False while some of a file's pixels are still on their way.
  bool IsWhole() const { return unsent.Empty() && !byBands; }

  unsigned name = 0;
  unsigned framebuffer = 0;
  unsigned depthBuffer = 0;
  bool hasMipmaps = false;
  bool drawnInto = false;
  bool mipmapsCounted = false;
  int64_t bytes = 0;

 private:
  /// False while the picture's pixels are still being decoded.
  static bool Create(const Texture& texture, bool mipmapped);
  /// Sends what the frame has room for of `unsent`; true once all of it is on the device.
  bool SendBand(const Texture& texture);
  /// Sends the bands of a file decoded by bands that the frame has room for, as they are decoded, from the
  /// top; true once all of them are on the device.
  bool SendBands(const Texture& texture);
  void Count(int64_t more);
  /// Notes that a frame wants the picture, whose pixels are on their way, and has no room for it yet.
  static void Await(const Texture& texture);

  /// A file's picture being decoded for the frames that asked for it before its room was made.
  struct Awaited {
    const Texture* texture = nullptr;
    /// The picture alone owns its decoding, so while that is there so is the picture.
    std::weak_ptr<const void> decoding;
    int64_t lastFrame = 0;
  };

  /// Every copy on the device, with the picture that owns it.
  static inline std::vector<GpuTexture*> all;
  static inline std::vector<Awaited> awaited;
  static inline bool wholeFrame = true;
  static inline int64_t pixelsSentThisFrame = 0;
  static inline int64_t frame = 0;
  const Texture* owner = nullptr;
  float lastDrawn = 0;
  int64_t lastFrame = 0;
  /// A file's pixels on their way to the device, of which `rowsSent` are there.
  DecodedPixels unsent;
  int rowsSent = 0;
  /// Its file is being decoded by bands, each sent as it comes.
  bool byBands = false;
  /// The frame that last found its next band not decoded yet.
  int64_t bandAwaited = -1;
  /// The smaller levels of those, being made.
  std::future<std::vector<std::vector<Color32>>> levels;
};

}  // namespace engine
