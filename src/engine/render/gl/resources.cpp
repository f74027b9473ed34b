#include "engine/render/gl/resources.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <span>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/document.h"

namespace engine {
namespace {

struct MeshVertex {
  Vector3 position;
  Vector3 normal = Vector3::kUp;
  Vector2 uv;
  Color32 color{255, 255, 255, 255};
};

template <class Item>
void Fill(GLenum target, GLuint buffer, const std::vector<Item>& items) {
  glBindBuffer(target, buffer);
  glBufferData(target, items.size() * sizeof(Item), items.data(), GL_STATIC_DRAW);
}

std::vector<MeshVertex> Interleave(const Mesh& mesh) {
  std::vector<MeshVertex> vertices(mesh.positions.size());
  const auto take = [&vertices](const auto& list, auto member) {
    if (list.size() < vertices.size()) return;
    for (size_t i = 0; i < vertices.size(); ++i) vertices[i].*member = list[i];
  };
  take(mesh.positions, &MeshVertex::position);
  take(mesh.normals, &MeshVertex::normal);
  take(mesh.uvs, &MeshVertex::uv);
  take(mesh.colors, &MeshVertex::color);
  return vertices;
}

/// Each level is half the one above, every pixel the mean of the four it covers (premultiplied, so that
/// clear pixels lend no colour); an odd last row or column is folded into its neighbour.
std::vector<std::vector<Color32>> SmallerLevels(std::span<const Color32> top, int width, int height) {
  std::vector<std::vector<Color32>> levels;
  while (width > 1 || height > 1) {
    const int nextWidth = std::max(1, width / 2), nextHeight = std::max(1, height / 2);
    std::vector<Color32> level(size_t(nextWidth) * nextHeight);
    const std::span<const Color32> above = levels.empty() ? top : std::span<const Color32>(levels.back());
    for (int y = 0; y < nextHeight; ++y) {
      const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
      for (int x = 0; x < nextWidth; ++x) {
        const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
        const Color32 corners[] = {above[size_t(y0) * width + x0], above[size_t(y0) * width + x1],
                                   above[size_t(y1) * width + x0], above[size_t(y1) * width + x1]};
        const auto mean = [&](uint8_t Color32::*channel) {
          int sum = 2;
          for (const Color32& corner : corners) sum += corner.*channel;
          return uint8_t(sum / 4);
        };
        level[size_t(y) * nextWidth + x] = {mean(&Color32::r), mean(&Color32::g), mean(&Color32::b),
                                            mean(&Color32::a)};
      }
    }
    levels.push_back(std::move(level));
    width = nextWidth;
    height = nextHeight;
  }
  return levels;
}

int BytesPerPixel(const Texture& texture) { return texture.alphaOnly ? 1 : int(sizeof(Color32)); }

/// Makes room for a level, and fills it with premultiplied pixels unless they are null.
void MakeLevel(const Texture& texture, int level, int width, int height, const Color32* pixels) {
  if (!texture.alphaOnly) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return;
  }
  // A row of a small level is as narrow as a byte.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<uint8_t> alphas;
  if (pixels) {
    alphas.resize(size_t(width) * height);
    std::ranges::transform(std::span(pixels, alphas.size()), alphas.begin(), &Color32::a);
  }
  glTexImage2D(GL_TEXTURE_2D, level, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE,
               pixels ? alphas.data() : nullptr);
}

/// Rows of premultiplied pixels, into the top level.
void SendRows(const Texture& texture, int firstRow, std::span<const Color32> rows) {
  const int width = texture.Width(), count = int(rows.size() / width);
  if (!texture.alphaOnly) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width, count, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    return;
  }
  std::vector<uint8_t> alphas(rows.size());
  std::ranges::transform(rows, alphas.begin(), &Color32::a);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width, count, GL_RED, GL_UNSIGNED_BYTE, alphas.data());
}

void SendLevels(const Texture& texture, const std::vector<std::vector<Color32>>& levels) {
  int width = texture.Width(), height = texture.Height();
  for (size_t index = 0; index < levels.size(); ++index) {
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
    MakeLevel(texture, GLint(index + 1), width, height, levels[index].data());
  }
}

/// A picture drawn in code keeps its own pixels, so they go premultiplied a few rows at a time, through a
/// small buffer rather than a copy of the whole.
void SendPremultiplied(const Texture& texture, std::span<const Color32> rows, int firstRow) {
  constexpr size_t kBandPixels = 64 * 1024;
  const int width = texture.Width();
  const size_t rowsPerBand = std::max<size_t>(1, kBandPixels / width);
  std::vector<Color32> band;
  for (size_t row = 0, count = rows.size() / width; row < count; row += rowsPerBand) {
    const size_t bandRows = std::min(rowsPerBand, count - row);
    band.resize(bandRows * width);
    std::ranges::transform(rows.subspan(row * width, band.size()), band.begin(), Premultiplied);
    SendRows(texture, firstRow + int(row), band);
  }
}

/// Rows of a picture made alpha-only. Premultiplied white is its alpha in every channel, and the device keeps
/// that one.
void SendAlphas(const Texture& texture, int firstRow, int rows) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, texture.Width(), rows, GL_RED, GL_UNSIGNED_BYTE,
                  &texture.Alphas()[size_t(firstRow) * texture.Width()]);
}

Color32 Straight(Color32 c) {
  const auto scaled = [&c](int channel) { return uint8_t(c.a ? std::min(255, channel * 255 / c.a) : 0); };
  return {scaled(c.r), scaled(c.g), scaled(c.b), c.a};
}

}  // namespace

void PointAttribute(Attribute attribute, int size, GLenum type, bool normalized, size_t stride,
                    size_t offset) {
  glEnableVertexAttribArray(attribute);
  glVertexAttribPointer(attribute, size, type, normalized, stride, reinterpret_cast<void*>(offset));
}

Color32 Premultiplied(Color32 c) {
  const auto scaled = [&c](int channel) { return uint8_t((channel * c.a + 127) / 255); };
  return {scaled(c.r), scaled(c.g), scaled(c.b), c.a};
}

bool GpuMesh::Bind(const Mesh& mesh, int indicesNeeded) {
  if (!mesh.gpu || !mesh.gpu->IsValid()) mesh.gpu = std::make_shared<GpuMesh>(mesh);
  glBindVertexArray(mesh.gpu->vertexArray);
  return indicesNeeded <= mesh.gpu->indexCount;
}

GpuMesh::GpuMesh(const Mesh& mesh) : indexType(GL_UNSIGNED_INT) {
  if (mesh.IsPacked()) {
    FillPacked(mesh);
    return;
  }
  if (std::ranges::any_of(mesh.triangles,
                          [&](int index) { return index < 0 || index >= mesh.VertexCount(); })) {
    ReportFault("The mesh \"" + mesh.name + "\" names a vertex that it lacks");
    return;
  }
  indexCount = static_cast<int>(mesh.triangles.size());
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(std::size(buffers), buffers);
  Fill(GL_ELEMENT_ARRAY_BUFFER, buffers[0], mesh.triangles);
  Fill(GL_ARRAY_BUFFER, buffers[1], Interleave(mesh));
  bytes = int64_t(mesh.triangles.size() * sizeof(int) + mesh.positions.size() * sizeof(MeshVertex));
  if (mesh.skin.size() >= mesh.positions.size()) bytes += int64_t(mesh.skin.size() * sizeof(BoneWeights));
  ++inUse.meshes;
  inUse.meshBytes += bytes;
  PointAttribute(kPosition, 3, GL_FLOAT, false, sizeof(MeshVertex), offsetof(MeshVertex, position));
  PointAttribute(kNormal, 3, GL_FLOAT, false, sizeof(MeshVertex), offsetof(MeshVertex, normal));
  PointAttribute(kUv, 2, GL_FLOAT, false, sizeof(MeshVertex), offsetof(MeshVertex, uv));
  PointAttribute(kColor, 4, GL_UNSIGNED_BYTE, true, sizeof(MeshVertex), offsetof(MeshVertex, color));
  if (mesh.skin.size() < mesh.positions.size()) return;
  Fill(GL_ARRAY_BUFFER, buffers[2], mesh.skin);
  PointAttribute(kBones, 4, GL_UNSIGNED_BYTE, false, sizeof(BoneWeights), offsetof(BoneWeights, bones));
  PointAttribute(kWeights, 4, GL_FLOAT, false, sizeof(BoneWeights), offsetof(BoneWeights, weights));
}

void GpuMesh::FillPacked(const Mesh& mesh) {
  mesh.Expand();
  indexCount = mesh.IndexCount();
  indexBytes = mesh.PackedIndexBytes();
  indexType = indexBytes == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(std::size(buffers), buffers);
  Fill(GL_ELEMENT_ARRAY_BUFFER, buffers[0], mesh.packedIndices);
  Fill(GL_ARRAY_BUFFER, buffers[1], mesh.packedVertices);
  bytes = int64_t(mesh.packedIndices.size() + mesh.packedVertices.size());
  ++inUse.meshes;
  inUse.meshBytes += bytes;
  const size_t stride = mesh.PackedStride();
  PointAttribute(kPosition, 3, GL_FLOAT, false, stride, offsetof(PackedVertex, position));
  PointAttribute(kNormal, 3, GL_BYTE, true, stride, offsetof(PackedVertex, normal));
  PointAttribute(kColor, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(PackedVertex, color));
  if (mesh.packedUvs) PointAttribute(kUv, 2, GL_FLOAT, false, stride, sizeof(PackedVertex));
}

GpuMesh::~GpuMesh() {
  if (!IsValid() || !vertexArray) return;
  --inUse.meshes;
  inUse.meshBytes -= bytes;
  glDeleteBuffers(std::size(buffers), buffers);
  glDeleteVertexArrays(1, &vertexArray);
}

void GpuTexture::StartFrame(bool whole) {
  wholeFrame = whole;
  ++frame;
  pixelsSentThisFrame = 0;
}

bool GpuTexture::Bind(const Texture& texture, bool mipmapped) {
  if ((!texture.gpu || !texture.gpu->IsValid()) && !Create(texture, mipmapped)) return false;
  GpuTexture& gpu = *texture.gpu;
  gpu.lastDrawn = RealTime();
  gpu.lastFrame = frame;
  glBindTexture(GL_TEXTURE_2D, gpu.name);
  if (gpu.byBands && !gpu.SendBands(texture)) return false;
  // The whole top level, when it has just been sent, for the smaller levels to be made from.
  std::span<const Color32> whole;
  DecodedPixels sentAtLast;
  if (!gpu.unsent.Empty()) {
    if (!gpu.SendBand(texture)) return false;
    sentAtLast = std::exchange(gpu.unsent, {});
    whole = sentAtLast.Pixels();
  }
  // A loaded picture can come back from its file, so its pixels leave once the device has them: whether they
  // were just sent or only read since.
  const bool fromFile = !texture.file.empty();
  std::vector<Color32> copy;
  if (const int first = texture.firstStaleRow, rows = texture.endStaleRow - first; rows > 0) {
    // An alpha-only picture keeps no colours.
    const std::span<Color32> stale =
        texture.alphas.empty()
            ? std::span(texture.pixels).subspan(size_t(first) * texture.width, size_t(rows) * texture.width)
            : std::span<Color32>();
    if (!texture.alphas.empty()) {
      SendAlphas(texture, first, rows);
    } else if (fromFile || (mipmapped && rows == texture.height)) {
      // Those are premultiplied where they are, which spares a copy of the largest atlases.
      if (!fromFile) copy.assign(stale.begin(), stale.end());
      const std::span<Color32> sent = fromFile ? stale : std::span(copy);
      std::ranges::transform(sent, sent.begin(), Premultiplied);
      SendRows(texture, first, sent);
      if (rows == texture.height) whole = sent;
    } else {
      SendPremultiplied(texture, stale, first);
    }
    texture.firstStaleRow = texture.endStaleRow = 0;
    gpu.hasMipmaps = false;
  }
  if (mipmapped && !gpu.hasMipmaps) {
    // A file's levels are made beside the frames, and the picture waits for them.
    if (!sentAtLast.Empty() && !wholeFrame) {
      // The thread owns the top level until the smaller ones are made from it.
      gpu.levels = std::async(std::launch::async,
                              [top = std::move(sentAtLast), width = texture.width, height = texture.height] {
                                return SmallerLevels(top.Pixels(), width, height);
                              });
    } else if (whole.empty() && fromFile && !gpu.levels.valid()) {
      // Its pixels left as they were sent without levels: they are decoded from its file again.
      gpu.levels = std::async(wholeFrame ? std::launch::deferred : std::launch::async,
                              [bytes = texture.file, source = texture.name, width = texture.width,
                               height = texture.height]() -> std::vector<std::vector<Color32>> {
                                try {
                                  const DecodedPixels top = Texture::DecodeDeviceForm(bytes, source);
                                  return SmallerLevels(top.Pixels(), width, height);
                                } catch (const ContentError&) {
                                  // It decoded before: the device then makes the levels.
                                  return {};
                                }
                              });
    }
    if (gpu.levels.valid()) {
      if (!wholeFrame && gpu.levels.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
      const std::vector<std::vector<Color32>> levels = gpu.levels.get();
      if (levels.empty()) glGenerateMipmap(GL_TEXTURE_2D);
      SendLevels(texture, levels);
    } else if (!whole.empty()) {
      SendLevels(texture, SmallerLevels(whole, texture.width, texture.height));
    } else {
      // The device's own way renders every level, which a software rasteriser takes a tenth of a second over.
      glGenerateMipmap(GL_TEXTURE_2D);
    }
    gpu.hasMipmaps = true;
    // The smaller levels take a third of the picture between them.
    constexpr int kLevelsShare = 3;
    if (!std::exchange(gpu.mipmapsCounted, true))
      gpu.Count(int64_t(texture.width) * texture.height * BytesPerPixel(texture) / kLevelsShare);
  }
  if (fromFile && !texture.pixels.empty()) texture.pixels = std::vector<Color32>();
  return true;
}

bool GpuTexture::Create(const Texture& texture, bool mipmapped) {
  // The device's form of a file's pixels, premultiplied beside the frames.
  DecodedPixels decoded;
  bool byBands = false;
  if (!texture.file.empty() && texture.pixels.empty()) {
    // The device fills its room as it makes it, so a picture decoded whole would be held twice over there;
    // the smaller levels are made from the whole.
    byBands = texture.DecodeByBands(!mipmapped, RowsPerBand(texture.width));
    if (!byBands) texture.StartDecoding(true);
    const auto notYet = [&texture] {
      Await(texture);
      return false;
    };
    // Room on the device is made only when the frame can send some of it.
    if (!wholeFrame && pixelsSentThisFrame >= kPixelsSentPerFrame) return notYet();
    // Nor before there is some to send.
    if (byBands && !wholeFrame && !texture.BandReady()) return notYet();
    if (!byBands) {
      std::optional<DecodedPixels> taken = texture.TakeDeviceForm(wholeFrame);
      if (!taken) return notYet();
      decoded = std::move(*taken);
    }
  }
  texture.gpu = std::make_shared<GpuTexture>();
  GpuTexture& gpu = *texture.gpu;
  gpu.owner = &texture;
  all.push_back(&gpu);
  glGenTextures(1, &gpu.name);
  glBindTexture(GL_TEXTURE_2D, gpu.name);
  MakeLevel(texture, 0, texture.width, texture.height, nullptr);
  // Its one channel is the premultiplied white of every other.
  if (texture.alphaOnly) {
    for (const GLenum channel :
         {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
      glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
  }
  ++inUse.textures;
  gpu.Count(int64_t(texture.width) * texture.height * BytesPerPixel(texture));
  // The device clears the room, which costs it more than filling it: the memory comes fresh from the system.
  pixelsSentThisFrame += int64_t(texture.width) * texture.height;
  texture.firstStaleRow = 0;
  // A device made anew, as when the window opens again, gets all that was ever set.
  texture.endStaleRow =
      !decoded.Empty() || byBands ? 0 : (texture.sendsOnlyWhatIsSet ? texture.endSetRow : texture.height);
  gpu.unsent = std::move(decoded);
  gpu.byBands = byBands;
  return true;
}

bool GpuTexture::SendBands(const Texture& texture) {
  while (rowsSent < texture.height) {
    if (!wholeFrame && pixelsSentThisFrame >= kPixelsSentPerFrame) return false;
    // A frame that found the band not decoded yet draws without the picture throughout, though the band
    // come meanwhile: what it covers has been drawn.
    if (!wholeFrame && bandAwaited == frame) return false;
    const std::optional<DecodedPixels> band = texture.TakeDeviceBand(wholeFrame);
    if (!band) {
      bandAwaited = frame;
      return false;
    }
    if (band->Empty()) {
      // Damaged: it shows clear, as its pixels now are.
      texture.firstStaleRow = 0;
      texture.endStaleRow = texture.height;
      break;
    }
    const int rows = int(band->Pixels().size() / texture.width);
    rowsSent += rows;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texture.height - rowsSent, texture.width, rows, GL_RGBA,
                    GL_UNSIGNED_BYTE, band->Pixels().data());
    pixelsSentThisFrame += int64_t(rows) * texture.width;
  }
  byBands = false;
  return true;
}

bool GpuTexture::SendBand(const Texture& texture) {
  const int rowsPerBand = RowsPerBand(texture.width);
  while (rowsSent < texture.height) {
    if (!wholeFrame && pixelsSentThisFrame >= kPixelsSentPerFrame) return false;
    const int rows =
        wholeFrame ? texture.height - rowsSent : std::min(rowsPerBand, texture.height - rowsSent);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rowsSent, texture.width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    &unsent.Pixels()[size_t(rowsSent) * texture.width]);
    rowsSent += rows;
    pixelsSentThisFrame += int64_t(rows) * texture.width;
  }
  return true;
}

void GpuTexture::Await(const Texture& texture) {
  if (!texture.decoding) return;
  const auto known = std::ranges::find(awaited, &texture, &Awaited::texture);
  if (known == awaited.end()) {
    awaited.push_back({&texture, texture.decoding, frame});
  } else {
    *known = {&texture, texture.decoding, frame};
  }
}

void GpuTexture::ReleaseIdle() {
  // One whose room no frame made and that no frame asks for now, as when its panel closed first, frees its
  // decoded pixels at once; those loaded ahead are still on their way.
  std::erase_if(awaited, [](const Awaited& waiting) {
    const std::shared_ptr<const void> decoding = waiting.decoding.lock();
    const Texture& texture = *waiting.texture;
    if (!decoding || texture.decoding != decoding || (texture.gpu && texture.gpu->IsValid())) return true;
    if (waiting.lastFrame >= frame - 1) return false;
    if (!texture.kept) texture.decoding = nullptr;
    return true;
  });
  const float now = RealTime();
  std::vector<const GpuTexture*> restorable;
  int64_t restorableBytes = 0;
  for (const GpuTexture* gpu : all) {
    // A render target or a picture drawn on in code has only this copy of what it shows.
    if (!gpu->IsValid() || gpu->owner->file.empty() || gpu->framebuffer || gpu->owner->kept) continue;
    restorable.push_back(gpu);
    restorableBytes += gpu->bytes;
  }
  std::ranges::sort(restorable, {}, &GpuTexture::lastDrawn);
  std::vector<const Texture*> idle;
  for (const GpuTexture* gpu : restorable) {
    const float unseen = now - gpu->lastDrawn;
    const bool over = restorableBytes > kRestorableBytesBudget && unseen > kBusySeconds;
    // One that no frame went on sending, as when its panel closed, frees what it holds of its file at once.
    const bool abandoned = !gpu->IsWhole() && gpu->lastFrame < frame - 1;
    if (!over && !abandoned && unseen <= kIdleSeconds) continue;
    idle.push_back(gpu->owner);
    restorableBytes -= gpu->bytes;
  }
  for (const Texture* texture : idle) {
    if (texture->gpu->byBands) texture->decoding = nullptr;
    texture->gpu.reset();
  }
}

void GpuTexture::ReleaseAll() {
  // Each copy leaves `all` as it goes.
  for (const GpuTexture* gpu : std::vector(all)) gpu->owner->gpu.reset();
}

void GpuTexture::Count(int64_t more) {
  bytes += more;
  inUse.textureBytes += more;
}

void GpuTexture::BindAsTarget(const Texture& texture) {
  texture.RestorePixels();
  texture.file.clear();
  // Not a file's, so always at hand.
  (void)Bind(texture, false);
  GpuTexture& gpu = *texture.gpu;
  gpu.drawnInto = true;
  gpu.hasMipmaps = false;
  if (gpu.framebuffer) return glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
  glGenRenderbuffers(1, &gpu.depthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, gpu.depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.width, texture.height);
  gpu.Count(int64_t(texture.width) * texture.height * sizeof(uint32_t));
  glGenFramebuffers(1, &gpu.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.name, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depthBuffer);
}

void GpuTexture::ReadBack(const Texture& texture) {
  if (!texture.gpu || !texture.gpu->IsValid() || !std::exchange(texture.gpu->drawnInto, false)) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, texture.gpu->framebuffer);
  glReadPixels(0, 0, texture.width, texture.height, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  std::ranges::transform(texture.pixels, texture.pixels.begin(), Straight);
}

GpuTexture::~GpuTexture() {
  if (owner) std::erase(all, this);
  if (!IsValid()) return;
  --inUse.textures;
  inUse.textureBytes -= bytes;
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &depthBuffer);
  glDeleteTextures(1, &name);
}

DeviceMemory DeviceMemoryInUse() { return GpuResource::InUse(); }

}  // namespace engine
