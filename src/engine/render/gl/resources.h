#pragma once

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
  static void ForgetAll() { ++currentDevice; }
  GpuResource() = default;
  GpuResource(const GpuResource&) = delete;

 protected:
  bool IsValid() const { return device == currentDevice; }

 private:
  static inline int currentDevice = 0;
  int device = currentDevice;
};

struct GpuMesh : GpuResource {
  /// Binds its vertex array. False, and a fault the first time, for a mesh whose triangles name missing
  /// vertices.
  static bool Bind(const Mesh& mesh, int indicesNeeded);
  explicit GpuMesh(const Mesh& mesh);
  ~GpuMesh();

  unsigned vertexArray = 0;
  unsigned buffers[3] = {};
  int indexCount = 0;
};

/// On the device, colours are premultiplied.
struct GpuTexture : GpuResource {
  static void Bind(const Texture& texture, bool mipmapped);
  /// Makes it the framebuffer, with a depth buffer.
  static void BindAsTarget(const Texture& texture);
  /// Fetches what has been drawn into it since the last time.
  static void ReadBack(const Texture& texture);
  ~GpuTexture();

  unsigned name = 0;
  unsigned framebuffer = 0;
  unsigned depthBuffer = 0;
  bool hasMipmaps = false;
  bool drawnInto = false;
};

}  // namespace engine
