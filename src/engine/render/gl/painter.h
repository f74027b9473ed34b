#pragma once

#include <map>
#include <set>

#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/overlay.h"

namespace engine {

class Camera;
class CoveredRows;

/// In a framebuffer's pixels, from its bottom left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

/// Turns cameras and the overlay into OpenGL ES calls. It lives exactly as long as its context, which frees
/// what it made.
class Painter {
 public:
  /// A software device draws with the processor, which changes what is cheap.
  explicit Painter(bool softwareDevice);
  ~Painter();
  static Painter* Current();

  /// Into `area` of the window, with black around it unless the area `fillsWindow`. Only a `whole` frame
  /// waits for pictures that are not at hand yet.
  FrameStatistics PaintFrame(const PixelRect& area, bool fillsWindow, bool whole);
  void PaintTarget(const Camera& camera);
  /// Null stops profiling.
  void ProfileInto(std::vector<DrawCost>* costs);

 private:
  using Items = std::span<const DrawList::Item>;
  enum Sampling { kSharp, kClamped, kTiled, kSamplingCount };
  /// What a draw sets besides its shader's features, as far as a device compiles a variant of its shaders
  /// for each; kSamplingCount samples no picture.
  struct DrawState {
    unsigned features;
    bool depthTest, writesDepth, blends, culls;
    Sampling sampling;
    auto operator<=>(const DrawState&) const = default;
  };
  /// A software device compiles a shader anew for every state that it is first drawn with, which takes it
  /// longer than a frame has: a frame that is not whole draws with only so many new states, and leaves
  /// what needs more to the next.
  static constexpr int kNewStatesPerFrame = 2;
  /// Where the sky's shader places it, from -1 to 1 in the view's depth; what lies within the margin of it
  /// may round to the same depth and not hide it.
  static constexpr float kSkyDepth = 0.9999999f, kSkyDepthMargin = 1e-5f;
  /// Rows near the level horizon are crossed by many small far triangles before they fill, so working them
  /// out costs more than the sky's pixels there: only rows under the directions this far below the level
  /// (in radians) are looked at. Nearer the level, the city's and the snow's many triangles cost more to
  /// follow than the sky that they hide.
  static constexpr float kSkyCoverDip = 0.2f;
  /// Rows of the covered ones that the sky is drawn over all the same.
  static constexpr int kSkyRowMargin = 2;
  static constexpr DrawState kSkyState{Shader::Sky, true, false, false, false, kSamplingCount};
  /// A picture's shape, as far as a software device compiles a variant of a shader for each: whether each
  /// side is a power of two, whether it has smaller levels, and whether the device keeps its alpha alone.
  struct PictureShape {
    int width, height;
    bool mipmapped;
    bool alphaOnly = false;
  };

  /// Draws each way of drawing that the game's screens use once, on one pixel of the hidden window, so that
  /// the device has compiled them before the first frame rather than during it.
  void Rehearse();
  void RehearseOne(const DrawState& state, const Mesh& plain, const Mesh& skinned);

  void PaintCamera(const Camera& camera);
  void PaintOverlay(const Overlay& overlay, const PixelRect& area);
  void PaintList(DrawList& list, bool withSky);
  void PaintSky(const View& view);
  /// `firstInstance` is the place of the first item in the list.
  void PaintMeshes(const DrawList& list, Items items, size_t firstInstance);
  void PaintLoose(const Matrix4& toClip, const Texture* texture, Sampling sampling, int first, int count);
  /// Whether this frame can draw the batch that holds an overlay's vertex.
  bool CanPaintAt(const Overlay& overlay, size_t vertex);
  static DrawState LooseState(const Texture* texture, bool depthTest, Sampling sampling);
  /// False when the frame has no room left for compiling another state.
  bool MayUse(const DrawState& state);
  void UseMaterial(const Material& material, const View& view, const Shader& shader);
  const Shader& Use(unsigned features);
  /// False when the picture cannot be drawn in this frame.
  bool UseTexture(const Texture* texture, Sampling sampling);
  void UseLoose(unsigned buffer);
  /// Has the bound vertex array read each copy's transform from the instance buffer.
  void UseInstances(size_t firstInstance);

  /// Around each call that draws, while the frame is profiled.
  void StartCost();
  void EndCost(std::string what, int triangles);
  std::string Describe(const DrawList::Item& item, unsigned features) const;

  std::vector<DrawCost>* costs = nullptr;
  std::string passName;
  double costStart = 0;
  std::vector<uint32_t> pixelsBefore, pixelsAfter;

  const bool softwareDevice;
  std::map<unsigned, Shader> shaders;
  std::set<DrawState> usedStates;
  bool wholeFrame = true;
  int newStatesThisFrame = 0;
  unsigned samplers[kSamplingCount] = {};
  unsigned looseArray = 0;
  unsigned looseBuffer = 0;
  unsigned overlayBuffer = 0;
  unsigned instanceBuffer = 0;
  Mesh skyGrid;
  /// While a view with a sky is drawn on a software device, the rows that its solid things cover so far.
  CoveredRows* skyCover = nullptr;
  FrameStatistics statistics;
};

}  // namespace engine
