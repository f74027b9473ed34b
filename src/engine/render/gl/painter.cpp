/*
 * Draws a frame with OpenGL ES: first the cameras that render into textures, then those on screen,
 * then the overlay. Each camera becomes a DrawList, which PaintList sorts, streams into buffers
 * and walks in runs, handing each to PaintMeshes or PaintLoose with the sky fitted in between.
 * Each kind of draw must first pass MayUse, which limits how many new states a frame may bring in,
 * so a draw can be put off to a later frame. GL's own state carries over between calls, so each
 * step sets what it needs. While a profile list is set, StartCost and EndCost bracket the draws.
 */
#include "engine/render/gl/painter.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include <ctime>

#include "engine/core/environment.h"
#include "engine/render/camera.h"
#include "engine/render/covered_rows.h"
#include "engine/render/gl/resources.h"
#include "engine/render/runs_in_view.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr double kWaveNumber = 0.045;

Painter* current = nullptr;

/// A transform without its constant last row.
struct Rows {
  explicit Rows(const Matrix4& matrix) {
    // Row by row: value 7 is row 1, column 3. The shader gets three vectors of four for each
    // transform.
    for (int i = 0; i < 12; ++i) values[i] = matrix(i / 4, i % 4);
  }

  float values[12];
};

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

void SetRgb(int location, const Color& color) { glUniform3f(location, color.r, color.g, color.b); }

void Clear(GLbitfield buffers, const Color& color = Color::kBlack) {
  // glClear obeys the depth mask, and the sky and loose triangles leave it off. Without this the
  // depth buffer would keep its old contents.
  glDepthMask(GL_TRUE);
  // Premultiplied, as everything that is blended over it is.
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(buffers);
}

template <class Item>
void Stream(GLuint buffer, const std::vector<Item>& items) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // Gives the buffer new storage each time, so the driver need not wait for draws that still read
  // the old contents.
  glBufferData(GL_ARRAY_BUFFER, items.size() * sizeof(Item), items.data(), GL_STREAM_DRAW);
}

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

double ProcessMilliseconds() {
  timespec now{};
  // Counts the processor time of all the process's threads, so a software rasteriser's workers are
  // included and time spent asleep is not.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

/// What the bound framebuffer shows inside the viewport.
void ReadShown(std::vector<uint32_t>& pixels) {
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // One number per pixel, so that EndCost compares a whole pixel at once.
  pixels.resize(size_t(viewport[2]) * viewport[3]);
  glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

std::string FeatureWords(unsigned features) {
  constexpr const char* kWords[] = {"loose",  "sky",    "skinned", "textured", "lit",
                                    "fogged", "cutout", "blended", "waves"};
  std::string words;
  for (size_t bit = 0; bit < std::size(kWords); ++bit) {
    // The words stand in the order of the feature bits: bits 0 and 3 give "loose,textured". A new
    // feature needs its word at the same place.
    if (features >> bit & 1) words += words.empty() ? kWords[bit] : fmt::format(",{}", kWords[bit]);
  }
  return words;
}

/// The sky changes slowly, so it is coloured only at the corners of this grid over clip space. Its colour
/// follows the height of the view's direction, which changes little across a row, so the grid has few
/// columns: every edge inside it has the device shade the pixels along it twice.
Mesh MakeSkyGrid() {
  constexpr int kColumns = 4, kRows = 24;
  Mesh grid;
  for (int row = 0; row <= kRows; ++row) {
    for (int column = 0; column <= kColumns; ++column) {
      grid.positions.push_back({float(column) / kColumns * 2 - 1, float(row) / kRows * 2 - 1, 0});
      // The last row and column only close the cells before them. The grid has 5 x 25 points and 4
      // x 24 cells of two triangles.
      if (row == kRows || column == kColumns) continue;
      // The cell at the bottom left has low 0 and high 5, and so the triangles 0 5 6 and 0 6 1.
      const int low = row * (kColumns + 1) + column, high = low + kColumns + 1;
      grid.triangles.insert(grid.triangles.end(), {low, high, high + 1, low, high + 1, low + 1});
    }
  }
  grid.Changed();
  return grid;
}

/// How many rows, from the bottom of a view `height` pixels high, lie under the directions that dip below the
/// level by `dip` radians.
int RowsUnderDip(const View& view, int height, float dip) {
  const Vector3 level = Vector3{view.forward.x, 0, view.forward.z}.Normalized();
  const Vector3 dipped = level * std::cos(dip) - Vector3::kUp * std::sin(dip);
  const float ahead = Dot(dipped, view.forward);
  // Out of sight: the view looks down past it, or up above it.
  if (ahead <= 1e-3f) return Dot(view.forward, Vector3::kUp) < 0 ? height : 0;
  // Projects the direction as the camera would. For a level view with halfSize.y 0.5 and a dip
  // whose tangent is 0.25, clipY is -0.5, which is a quarter of the height: 200 rows of 800.
  const float clipY = Dot(dipped, view.up) / (ahead * view.halfSize.y);
  return std::clamp(int((clipY + 1) / 2 * height), 0, height);
}

/// Whether the device draws the whole of an item's triangles where they fall, hiding the sky behind them.
bool HidesTheSky(const DrawList::Item& item) {
  const Material& material = *item.material;
  // Cutouts have holes, and bones and waves move vertices away from where the item's transform
  // alone puts them. Counting any of these as cover could leave a gap in the sky.
  return material.blend == Blend::Opaque && item.depthTest && !item.seeThrough && item.boneCount == 0 &&
         material.waves == 0;
}

void GetViewport(GLint (&box)[4]) { glGetIntegerv(GL_VIEWPORT, box); }

/// Those of the first item, and the fog if any of them needs it: fog that has not begun changes no pixel.
unsigned FeaturesOf(std::span<const DrawList::Item> items) {
  const DrawList::Item& item = items.front();
  const Material& material = *item.material;
  // Joined items share mesh and material, but each lies at its own depth, so one may need fog
  // where the first does not.
  const bool fogged = std::ranges::any_of(items, &DrawList::Item::fogged);
  const std::pair<bool, Shader::Feature> needs[] = {{item.boneCount > 0, Shader::Skinned},
                                                    {item.texture != nullptr, Shader::Textured},
                                                    {material.lit, Shader::Lit},
                                                    {fogged, Shader::Fogged},
                                                    {material.blend == Blend::Cutout, Shader::Cutout},
                                                    {item.seeThrough, Shader::Blended},
                                                    {material.waves != 0, Shader::Waves}};
  unsigned features = 0;
  for (const auto& [needed, feature] : needs) features |= needed ? feature : 0u;
  return features;
}

void ClipTo(const std::optional<Rect>& clip, const PixelRect& area) {
  const Vector2 screen = Env().screenSize;
  const Rect shown = clip.value_or(Rect{0, 0, screen.x, screen.y});
  // Edges are rounded, not sizes, so clips that touch on the game's screen share a pixel edge,
  // with no gap or overlap. Clamping keeps each clip inside the area and off the bars.
  const auto column = [&](float x) { return RoundToInt(Clamp01(x / screen.x) * area.width); };
  const auto row = [&](float y) { return RoundToInt(Clamp01(y / screen.y) * area.height); };
  const int left = column(shown.x), bottom = row(shown.y);
  // GL refuses a negative size, so a clip that is turned inside out becomes an empty one.
  glScissor(area.x + left, area.y + bottom, std::max(0, column(shown.Max().x) - left),
            std::max(0, row(shown.Max().y) - bottom));
}

}  // namespace

Painter::Painter(bool softwareDevice) : softwareDevice(softwareDevice), skyGrid(MakeSkyGrid()) {
  glGenVertexArrays(1, &looseArray);
  for (GLuint* buffer : {&looseBuffer, &overlayBuffer, &instanceBuffer}) glGenBuffers(1, buffer);
  glGenSamplers(kSamplingCount, samplers);
  for (const Sampling sampling : {kSharp, kClamped, kTiled}) {
    const GLint wrap = sampling == kTiled ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(samplers[sampling], GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(samplers[sampling], GL_TEXTURE_WRAP_T, wrap);
    // Sharp sampling reads no mipmaps, which matches UseTexture asking for them only with the
    // other samplings.
    glSamplerParameteri(samplers[sampling], GL_TEXTURE_MIN_FILTER,
                        sampling == kSharp ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  }
  // Set once for premultiplied colours. Alpha 0 adds light and alpha 1 covers, so glowing and
  // plain things share one blend mode.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_DITHER);
  // Set ahead of the rehearsal, so that code it reaches can find the painter.
  current = this;
  Rehearse();
}

Painter::~Painter() {
  GpuTexture::ReleaseAll();
  GpuResource::ForgetAll();
  current = nullptr;
}

Painter* Painter::Current() { return current; }

FrameStatistics Painter::PaintFrame(const PixelRect& area, bool fillsWindow, bool whole) {
  statistics = {};
  wholeFrame = whole;
  newStatesThisFrame = 0;
  GpuTexture::StartFrame(whole);
  std::vector<Ref<Camera>> onScreen;
  for (const Ref<Camera>& camera : Camera::All()) {
    if (camera->targetTexture) {
      // Painted at once, while the cameras on screen wait until the loop is over. They can
      // therefore show this frame's textures.
      PaintTarget(*camera);
      continue;
    }
    // A backdrop hides all that the cameras before it would draw.
    if (camera->backdrop != Backdrop::Nothing) onScreen.clear();
    onScreen.push_back(camera);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Glimpses of the last frame would stay in the bars if the clear were clipped to the game's
  // area.
  glDisable(GL_SCISSOR_TEST);
  // A software device pays for every pixel that it clears, and the first camera's backdrop paints them all.
  const bool backdropFills = softwareDevice && fillsWindow && !onScreen.empty() &&
                             onScreen.front()->backdrop != Backdrop::Nothing &&
                             usedStates.contains(kSkyState);
  if (!backdropFills) {
    StartCost();
    Clear(GL_COLOR_BUFFER_BIT);
    EndCost("window: clear", 0);
  } else if (costs) {
    // Only so that the profile counts what each call changes, not what it paints as the last frame did.
    Clear(GL_COLOR_BUFFER_BIT);
  }
  glViewport(area.x, area.y, area.width, area.height);
  glEnable(GL_SCISSOR_TEST);
  ClipTo({}, area);
  const Overlay overlay = CollectOverlay(!whole);
  // A cover that this frame cannot draw yet hides nothing.
  const std::optional<size_t> cover = overlay.CoverStart();
  // The cover may wait for its state or its texture. The cameras are then drawn as usual, so the
  // screen does not go blank meanwhile.
  const bool covered = cover && CanPaintAt(overlay, *cover);
  for (const Ref<Camera>& camera : onScreen) {
    if (!covered) {
      PaintCamera(*camera);
      continue;
    }
    // Effects come to be as they are drawn, so what a hidden camera would show goes on all the same.
    DrawList(View::Of(*camera)).AddWorld();
  }
  PaintOverlay(overlay.Packed(covered ? *cover : 0), area);
  // One picture loaded ahead a frame, so that no frame sends many at once.
  if (const std::shared_ptr<Texture> ahead = Texture::NextLoadedAhead())
    (void)GpuTexture::Bind(*ahead, false);
  GpuTexture::ReleaseIdle();
  return statistics;
}

void Painter::PaintTarget(const Camera& camera) {
  GpuTexture::BindAsTarget(*camera.targetTexture);
  // The scissor box belongs to the window and would cut the clear and the picture.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, camera.targetTexture->Width(), camera.targetTexture->Height());
  // The other backdrops paint the whole target themselves. This one would otherwise keep the last
  // frame's picture.
  if (camera.backdrop == Backdrop::Nothing) Clear(GL_COLOR_BUFFER_BIT, Color::kClear);
  PaintCamera(camera);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The list is borrowed and written to by each draw until this is called with null.
void Painter::ProfileInto(std::vector<DrawCost>* list) { costs = list; }

void Painter::PaintCamera(const Camera& camera) {
  if (costs) passName = fmt::format("camera {}", camera.Object().name);
  StartCost();
  // Depth starts afresh for each camera, so a later one draws over an earlier one however near the
  // earlier one's things lie.
  Clear(GL_DEPTH_BUFFER_BIT | (camera.backdrop == Backdrop::Color ? GL_COLOR_BUFFER_BIT : 0),
        camera.backgroundColor);
  if (costs) EndCost(passName + ": clear", 0);
  DrawList list(View::Of(camera));
  list.AddWorld();
  PaintList(list, camera.backdrop == Backdrop::Sky);
}

void Painter::PaintOverlay(const Overlay& overlay, const PixelRect& area) {
  std::vector<LooseVertex> vertices;
  vertices.reserve(overlay.Vertices().size());
  for (const OverlayVertex& vertex : overlay.Vertices()) {
    vertices.push_back({{vertex.position.x, vertex.position.y, 0}, vertex.uv, Premultiplied(vertex.color)});
  }
  // A buffer of its own, because drawing a model through PaintList refills the loose buffer while
  // later batches still need these vertices.
  Stream(overlayBuffer, vertices);

  const Matrix4 toClip = View::OfScreen({}).toClip;
  for (const Overlay::Batch& batch : overlay.Batches()) {
    passName = "overlay";
    ClipTo(batch.clip, area);
    if (batch.models.empty()) {
      // Flat batches cover each other in the order they come. PaintLoose reads this switch back to
      // learn which state it draws with.
      glDisable(GL_DEPTH_TEST);
      // Needed for each batch, since a model drawn before it leaves other arrays bound.
      UseLoose(overlayBuffer);
      PaintLoose(toClip, batch.texture.get(), kSharp, batch.firstVertex, batch.vertexCount);
      continue;
    }
    // Keeps the cameras' depth from hiding the models. The models of one batch share what follows,
    // so they hide each other by depth.
    Clear(GL_DEPTH_BUFFER_BIT);
    passName = "overlay model";
    for (const Overlay::Model& model : batch.models) {
      DrawList list(View::OfScreen(model.worldToScreen));
      list.AddTree(*model.root);
      PaintList(list, false);
    }
  }
}

bool Painter::CanPaintAt(const Overlay& overlay, size_t vertex) {
  // The range is half open: a batch with 6 vertices from 6 holds 6 to 11.
  const auto batch = std::ranges::find_if(overlay.Batches(), [&](const Overlay::Batch& batch) {
    return batch.models.empty() && vertex >= batch.firstVertex &&
           vertex < batch.firstVertex + batch.vertexCount;
  });
  if (batch == overlay.Batches().end()) return false;
  const Texture* texture = batch->texture.get();
  // Asks for the very state and texture that PaintOverlay will use. Both calls have effects: the
  // state is marked as used and the texture is bound, so the drawing itself then passes the same
  // checks.
  return MayUse(LooseState(texture, false, kSharp)) && UseTexture(texture, kSharp);
}

void Painter::PaintList(DrawList& list, bool withSky) {
  list.Sort();
  std::vector<Rows> instances;
  // Loose runs get an entry too, though they never read it, so that an item's index is also its
  // instance's.
  for (const DrawList::Item& item : list.items) instances.emplace_back(item.toView);
  Stream(instanceBuffer, instances);
  Stream(looseBuffer, list.looseVertices);

  // A software device pays for every pixel of the sky that the depth test rejects, so it is left out of the
  // rows at the bottom that the solid things drawn before it cover.
  std::optional<CoveredRows> covered;
  // An orthographic view is left out, as its sky does not follow from the slope of a perspective.
  if (withSky && softwareDevice && !list.view.orthographic) {
    GLint viewport[4] = {};
    GetViewport(viewport);
    covered.emplace(list.view.toClip, viewport[2], viewport[3], kSkyDepth - kSkyDepthMargin,
                    RowsUnderDip(list.view, viewport[3], kSkyCoverDip));
  }
  // Points at a local of this call, so it is cleared before the return.
  skyCover = covered ? &*covered : nullptr;
  const Items items = list.items;
  for (size_t first = 0, end = 0; first < items.size(); first = end) {
    const DrawList::Item& item = items[first];
    // For items A A B, the first run is 0 to 2 and the next 2 to 3. Every item in a run is
    // compared with the run's first.
    for (end = first + 1; end < items.size() && DrawList::CanJoin(item, items[end]);) ++end;
    // The sky fills only what the solid things leave, and must lie under whatever writes no depth.
    if ((item.seeThrough || !item.depthTest) && std::exchange(withSky, false)) PaintSky(list.view);
    Switch(GL_DEPTH_TEST, item.depthTest);
    if (item.mesh) {
      PaintMeshes(list, items.subspan(first, end - first), first);
    } else {
      UseLoose(looseBuffer);
      // One range can span the whole run because Sort laid the vertices of neighbouring items end
      // to end.
      PaintLoose(list.view.toClip, item.texture, kClamped, item.first,
                 items[end - 1].first + items[end - 1].count - item.first);
    }
  }
  // Nothing see-through came up, so the sky goes last, behind the solid things.
  if (withSky) PaintSky(list.view);
  skyCover = nullptr;
}

void Painter::PaintSky(const View& view) {
  const Vector2 half = view.orthographic ? Vector2{0.5f, 0.5f} : view.halfSize;
  const Vector3 axes[] = {view.right * half.x, view.up * half.y, view.forward};
  Matrix4 toDirection;
  // The columns are right, up and forward, scaled to the view, so a point of the grid in clip
  // space becomes the direction seen there. Value 5 is row 2, column 1: the z of up.
  for (int i = 0; i < 9; ++i) toDirection(i % 3, i / 3) = axes[i / 3][i % 3];

  if (!MayUse(kSkyState)) return;
  const Shader& shader = Use(Shader::Sky);
  glUniformMatrix4fv(shader.toClip, 1, GL_FALSE, toDirection.values);
  SetRgb(shader.sky, view.daylight.sky);
  SetRgb(shader.horizon, view.daylight.horizon);
  glEnable(GL_DEPTH_TEST);
  // The sky leaves the depth buffer alone, so it cannot hide what is drawn after it.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  GpuMesh::Bind(skyGrid, 0);
  // Some rows are kept as a margin, so rounding at the edge of the cover leaves no line without
  // sky.
  const int hidden = skyCover ? skyCover->CountFromBottom() - kSkyRowMargin : 0;
  const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
  GLint box[4] = {};
  if (hidden > 0) {
    glGetIntegerv(GL_SCISSOR_BOX, box);
    GLint viewport[4] = {};
    GetViewport(viewport);
    glEnable(GL_SCISSOR_TEST);
    // With no scissor in force the old box means nothing, so the whole viewport stands in for it.
    if (!scissored) std::copy(std::begin(viewport), std::end(viewport), box);
    // Within the scissor box that was set, if any.
    const int bottom = std::max(box[1], viewport[1] + hidden), top = box[1] + box[3];
    glScissor(box[0], bottom, box[2], std::max(0, top - bottom));
  }
  StartCost();
  glDrawElements(GL_TRIANGLES, skyGrid.triangles.size(), GL_UNSIGNED_INT, nullptr);
  if (costs) EndCost(passName + ": sky", skyGrid.TriangleCount());
  if (hidden > 0) {
    glScissor(box[0], box[1], box[2], box[3]);
    Switch(GL_SCISSOR_TEST, scissored);
  }
  // What is drawn after the sky hides none of it.
  skyCover = nullptr;
  statistics.triangles += skyGrid.TriangleCount();
  ++statistics.drawCalls;
}

void Painter::PaintMeshes(const DrawList& list, Items items, size_t firstInstance) {
  const DrawList::Item& item = items.front();
  const unsigned features = FeaturesOf(items);
  // Fading does not matter here: a faded opaque material is blended and still writes depth.
  const bool writesDepth = item.material->blend == Blend::Opaque || item.material->blend == Blend::Cutout;
  // Each of these checks can fail for now, and then the item is missing from this frame and tried
  // again in the next. The texture's sampling counts only if there is one.
  if (!MayUse({features, item.depthTest, writesDepth, item.seeThrough, !item.material->doubleSided,
               item.texture ? kTiled : kSamplingCount}))
    return;
  // Binds the mesh's vertex array, which must happen before UseInstances, as that adds its
  // attributes to whatever array is bound.
  if (!GpuMesh::Bind(*item.mesh, item.first + item.count)) return;
  if (!UseTexture(item.texture, kTiled)) return;
  const Shader& shader = Use(features);
  UseMaterial(*item.material, list.view, shader);
  Switch(GL_BLEND, item.seeThrough);
  // A solid thing that fades still hides its own far side.
  glDepthMask(writesDepth);
  Switch(GL_CULL_FACE, !item.material->doubleSided);
  // Front faces run clockwise. A mirrored transform turns them around, and without this the
  // culling would remove the near side.
  glFrontFace(item.mirrored ? GL_CCW : GL_CW);

  if (item.boneCount > 0) {
    const auto poses = std::span(list.bonePoses).subspan(item.firstBone, item.boneCount);
    const std::vector<Rows> rows(poses.begin(), poses.end());
    // Three vectors per bone: 20 bones fill 60. CanJoin keeps skinned items apart, so the poses
    // are those of one item.
    glUniform4fv(shader.bones, item.boneCount * 3, reinterpret_cast<const float*>(rows.data()));
  }
  UseInstances(firstInstance);
  StartCost();
  const GpuMesh& gpu = GpuMesh::Of(*item.mesh);
  const auto draw = [&](int first, int count) {
    // The offset is in bytes: index 300 with two bytes each lies at 600.
    glDrawElementsInstanced(GL_TRIANGLES, count, gpu.indexType, Offset(size_t(first) * gpu.indexBytes),
                            items.size());
  };
  // Copies would each need their runs looked at, and waves move vertices out of their boxes.
  if (items.size() == 1 && item.material->waves == 0 && item.boneCount == 0) {
    DrawRunsInView(*item.mesh, item.first, item.count, list.view.toClip * item.toView, draw);
  } else {
    draw(item.first, item.count);
  }
  if (costs) EndCost(Describe(item, features), item.count / 3 * static_cast<int>(items.size()));
  if (skyCover && HidesTheSky(item)) {
    // Copies are drawn as the first one is, each where its own transform puts it.
    for (const DrawList::Item& copy : items) {
      // The cover is worked out on the processor from the same triangles, facing and winding as
      // the draw above, so only what was really drawn counts.
      skyCover->Add(*item.mesh, item.first, item.count, copy.toView, !item.material->doubleSided,
                    item.mirrored);
    }
  }
  statistics.triangles += item.count / 3 * static_cast<int>(items.size());
  ++statistics.drawCalls;
}

void Painter::PaintLoose(const Matrix4& toClip, const Texture* texture, Sampling sampling, int first,
                         int count) {
  // The caller has set the depth test and bound the vertices with UseLoose. The test is read back
  // so that the state matches what GL will use.
  GLboolean depthTest = GL_FALSE;
  glGetBooleanv(GL_DEPTH_TEST, &depthTest);
  const DrawState state = LooseState(texture, depthTest == GL_TRUE, sampling);
  if (!MayUse(state)) return;
  if (!UseTexture(texture, sampling)) return;
  const Shader& shader = Use(state.features);
  glUniformMatrix4fv(shader.toClip, 1, GL_FALSE, toClip.values);
  glEnable(GL_BLEND);
  // Loose triangles are blended and must not hide each other, so they test depth at most and never
  // write it.
  glDepthMask(GL_FALSE);
  // Quads may be flipped or seen from behind, so both sides are drawn.
  glDisable(GL_CULL_FACE);
  StartCost();
  glDrawArrays(GL_TRIANGLES, first, count);
  if (costs) EndCost(fmt::format("{}: {} loose", passName, texture ? texture->name : "plain"), count / 3);
  statistics.triangles += count / 3;
  ++statistics.drawCalls;
}

void Painter::UseMaterial(const Material& material, const View& view, const Shader& shader) {
  const Daylight& light = view.daylight;
  // Scale and offset turn depth into thickness: fog from 50 to 100 gives 0.02 and -1, so depth 75
  // comes to 0.5. The lower limit avoids a division by zero when both ends meet.
  const float fogScale = 1 / std::max(view.fog.end - view.fog.start, 1e-3f);
  glUniformMatrix4fv(shader.toClip, 1, GL_FALSE, view.toClip.values);
  // The last value is 1 for a perspective view and 0 for an orthographic one.
  glUniform4f(shader.eye, view.forward.x, view.forward.y, view.forward.z, !view.orthographic);
  glUniform2f(shader.fog, fogScale, -view.fog.start * fogScale);
  SetRgb(shader.sky, light.sky);
  SetRgb(shader.horizon, light.horizon);
  SetRgb(shader.sun, light.sun);
  SetRgb(shader.shade, light.shade);

  // A material can turn its sun about the vertical axis without changing the light for others.
  const Vector3 sun =
      Quaternion::Euler(0, material.GetFloat("_LightAngle"), 0) * light.towardsSun.Normalized();
  const Color rim = light.rim * material.rim, tint = material.Tint(), emission = material.emission;
  glUniform3f(shader.towardsSun, sun.x, sun.y, sun.z);
  glUniform4f(shader.rim, rim.r, rim.g, rim.b, material.bubble);
  glUniform4f(shader.tint, tint.r, tint.g, tint.b, tint.a);
  glUniform4f(shader.emission, emission.r, emission.g, emission.b, material.blend != Blend::Additive);

  const double time = GameTime();
  const Vector4 drift = material.GetVector("_WaveOffset");
  glUniform4f(shader.uvTransform, material.textureScale.x, material.textureScale.y,
              std::fmod(material.textureOffset.x + drift.x + material.textureScroll.x * time, 1),
              std::fmod(material.textureOffset.y + drift.y + material.textureScroll.y * time, 1));
  // The phases take in the camera's place, so the waves stand in the world.
  const WorldPoint& eye = view.origin;
  // Reduced to one turn while still in double precision, for the same reason as the texture's
  // offset. Far from the world's centre a float could not hold the phase.
  glUniform4f(shader.waves, std::fmod((eye.x + eye.z) * kWaveNumber + time * 1.7, 2 * kPi),
              std::fmod((eye.x * 2 - eye.z) * kWaveNumber + time * 2.3, 2 * kPi), kWaveNumber,
              material.waves);
}

void Painter::StartCost() {
  if (!costs) return;
  // Finishes earlier work first, so that its time is not charged to this draw. The clock starts
  // after the pixels are read, which keeps the reading out as well.
  glFinish();
  ReadShown(pixelsBefore);
  costStart = ProcessMilliseconds();
}

void Painter::EndCost(std::string what, int triangles) {
  if (!costs) return;
  glFinish();
  // Taken before the second reading, again to leave that out of the cost.
  const double milliseconds = ProcessMilliseconds() - costStart;
  ReadShown(pixelsAfter);
  int64_t changed = 0;
  // Both readings cover the viewport, so it must not change between StartCost and EndCost.
  for (size_t i = 0; i < pixelsAfter.size(); ++i) changed += pixelsAfter[i] != pixelsBefore[i];
  costs->push_back({std::move(what), milliseconds, changed, triangles});
}

std::string Painter::Describe(const DrawList::Item& item, unsigned features) const {
  const std::string picture = item.texture ? fmt::format(" {} {}x{}", item.texture->name,
                                                         item.texture->Width(), item.texture->Height())
                                           : "";
  // How far its nearest point lies, in bands that double.
  const int band = item.depth < 16 ? 16 : 1 << int(std::ceil(std::log2(item.depth)));
  return fmt::format("{}: {}/{} [{}]{} <{}", passName, item.material->name, item.mesh->name,
                     FeatureWords(features), picture, band);
}

Painter::DrawState Painter::LooseState(const Texture* texture, bool depthTest, Sampling sampling) {
  const unsigned features = texture ? Shader::Loose | Shader::Textured : unsigned{Shader::Loose};
  // In order: no depth writes, blending on, no culling. Without a texture the sampling is set to
  // kSamplingCount, so that all plain draws share one state.
  return {features, depthTest, false, true, false, texture ? sampling : kSamplingCount};
}

bool Painter::MayUse(const DrawState& state) {
  if (usedStates.contains(state)) return true;
  // Drivers may do costly work when a state is first drawn with, so new ones are spread over
  // frames. A whole frame takes all it needs at once. A refused state is not recorded, so it can
  // be asked for again.
  if (!wholeFrame && newStatesThisFrame >= kNewStatesPerFrame) return false;
  ++newStatesThisFrame;
  usedStates.insert(state);
  return true;
}

const Shader& Painter::Use(unsigned features) {
  // The shader is built only when these features come up for the first time, and kept from then
  // on.
  const Shader& shader = shaders.try_emplace(features, features).first->second;
  glUseProgram(shader.program);
  return shader;
}

bool Painter::UseTexture(const Texture* texture, Sampling sampling) {
  // No texture is no failure. False means that the texture cannot be used yet and the caller must
  // skip the draw.
  if (!texture) return true;
  if (!GpuTexture::Bind(*texture, sampling != kSharp)) return false;
  // A sampler overrides the texture's own filter and wrap settings, so one texture can serve all
  // three samplings.
  glBindSampler(0, samplers[sampling]);
  return true;
}

void Painter::UseInstances(size_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (unsigned row = 0; row < 3; ++row) {
    // Moves on once per copy instead of once per vertex.
    glEnableVertexAttribArray(kInstanceRows + row);
    glVertexAttribDivisor(kInstanceRows + row, 1);
    // The start goes into the pointer because ES 3.0 cannot begin at a later instance. With 48
    // bytes an instance, row 2 of instance 5 lies at 240 + 32 = 272.
    glVertexAttribPointer(kInstanceRows + row, 4, GL_FLOAT, GL_FALSE, sizeof(Rows),
                          Offset(firstInstance * sizeof(Rows) + row * sizeof(Vector4)));
  }
}

void Painter::UseLoose(unsigned buffer) {
  // The list's buffer and the overlay's share this array, so the attributes are pointed at the
  // right one each time.
  glBindVertexArray(looseArray);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  PointAttribute(kPosition, 3, GL_FLOAT, false, sizeof(LooseVertex), offsetof(LooseVertex, position));
  PointAttribute(kUv, 2, GL_FLOAT, false, sizeof(LooseVertex), offsetof(LooseVertex, uv));
  // Normalized, so the bytes 0 to 255 reach the shader as 0 to 1.
  PointAttribute(kColor, 4, GL_UNSIGNED_BYTE, true, sizeof(LooseVertex), offsetof(LooseVertex, color));
}

}  // namespace engine
