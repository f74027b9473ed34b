// The painter's rehearsal: each way of drawing that the game's screens use is drawn once before the window
// shows, because a software device compiles a shader anew for every state and picture shape that it is
// first drawn with, and each takes it several milliseconds.

#include <GLES3/gl3.h>

#include "engine/render/gl/painter.h"
#include "engine/render/gl/resources.h"

namespace engine {
namespace {

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

/// A white picture with a level for each halving, if mipmapped, kept as the device keeps those of its shape.
GLuint MakePicture(int width, int height, bool mipmapped, bool alphaOnly) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  if (alphaOnly) {
    for (const GLenum channel :
         {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
      glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
  }
  const std::vector<Color32> white(size_t(width) * height, Color32{255, 255, 255, 255});
  for (int level = 0;; ++level) {
    if (alphaOnly) {
      glTexImage2D(GL_TEXTURE_2D, level, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, white.data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    }
    if (!mipmapped || (width == 1 && height == 1)) break;
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
  }
  return name;
}

/// One triangle over the middle of clip space, as the painter's meshes carry it.
Mesh RehearsalTriangle(bool skinned) {
  Mesh mesh;
  mesh.positions = {{-1, -1, 0.5f}, {-1, 3, 0.5f}, {3, -1, 0.5f}};
  mesh.normals.assign(3, Vector3::kUp);
  mesh.uvs.assign(3, Vector2{});
  mesh.colors.assign(3, Color32{255, 255, 255, 255});
  if (skinned) mesh.skin.assign(3, BoneWeights{{0, 0, 0, 0}, {1, 0, 0, 0}});
  mesh.triangles = {0, 1, 2};
  mesh.Changed();
  return mesh;
}

}  // namespace

void Painter::Rehearse() {
  // What a run and the screens before it draw with: the interface, its plain shapes, its pictures and the
  // sky; the figures on the loading screen and the menus, which no fog reaches; the runner and the roadside,
  // opaque and fading; textured roads, scenery and water. Each costs the device some memory for good, so
  // those that only some screens use are compiled when first drawn, at most kNewStatesPerFrame a frame.
  constexpr unsigned kSkinned = Shader::Skinned, kLit = Shader::Lit, kFogged = Shader::Fogged,
                     kTextured = Shader::Textured, kBlended = Shader::Blended, kWaves = Shader::Waves;
  constexpr DrawState kStates[] = {
      {Shader::Sky, true, false, false, false, kSamplingCount},
      {Shader::Loose | kTextured, false, false, true, false, kSharp},
      {Shader::Loose | kTextured, false, false, true, false, kClamped},
      {Shader::Loose | kTextured, true, false, true, false, kClamped},
      {Shader::Loose, false, false, true, false, kSamplingCount},
      {0, true, true, false, true, kSamplingCount},
      {kSkinned, true, true, false, true, kSamplingCount},
      {kSkinned | kLit, true, true, false, true, kSamplingCount},
      {kLit, true, true, false, true, kSamplingCount},
      {kFogged, true, true, false, true, kSamplingCount},
      {kSkinned | kFogged, true, true, false, true, kSamplingCount},
      {kLit | kFogged, true, true, false, true, kSamplingCount},
      {kSkinned | kLit | kFogged, true, true, false, true, kSamplingCount},
      {kTextured | kFogged, true, true, false, false, kTiled},
      {kTextured | kLit | kFogged, true, true, false, true, kTiled},
      {kTextured | kLit | kFogged, true, true, false, false, kTiled},
      {kTextured | kLit | kFogged | kWaves, true, true, false, true, kTiled},
      {kLit | kBlended, true, false, true, true, kSamplingCount},
      {kFogged | kBlended, true, false, true, true, kSamplingCount},
      {kFogged | kBlended, true, true, true, true, kSamplingCount},
      {kLit | kFogged | kBlended, true, true, true, true, kSamplingCount},
      {kTextured | kFogged | kBlended, true, false, true, false, kTiled},
      {kTextured | kLit | kFogged | kBlended, true, true, true, true, kTiled},
  };
  // The interface's atlases are as wide as a power of two, and its pages of letters as high too; so are the
  // other pictures.
  constexpr PictureShape kInterfacePictures[] = {{2, 3, false}, {2, 2, false, true}};
  constexpr PictureShape kDevicePicture = {2, 2, true};

  const Mesh plain = RehearsalTriangle(false), skinned = RehearsalTriangle(true);
  const float identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof identity, identity, GL_STREAM_DRAW);
  const LooseVertex loose[] = {{{-1, -1, 0.5f}, {}, {255, 255, 255, 255}},
                               {{-1, 3, 0.5f}, {}, {255, 255, 255, 255}},
                               {{3, -1, 0.5f}, {}, {255, 255, 255, 255}}};
  glBindBuffer(GL_ARRAY_BUFFER, looseBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof loose, loose, GL_STREAM_DRAW);

  // One pixel of the back buffer, which is cleared before the window shows.
  glViewport(0, 0, 1, 1);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  // What lies wholly nearer than the fog begins is drawn without it.
  std::vector<DrawState> states(std::begin(kStates), std::end(kStates));
  for (const DrawState& state : kStates) {
    if ((state.features & kFogged) && !(state.features & (kSkinned | kWaves)))
      states.push_back({state.features & ~kFogged, state.depthTest, state.writesDepth, state.blends,
                        state.culls, state.sampling});
  }
  for (const DrawState& state : states) {
    std::span<const PictureShape> shapes;
    if (state.sampling == kSharp) shapes = kInterfacePictures;
    if (state.sampling == kClamped || state.sampling == kTiled) shapes = {&kDevicePicture, 1};
    if (shapes.empty()) RehearseOne(state, plain, skinned);
    for (const PictureShape& shape : shapes) {
      const GLuint picture = MakePicture(shape.width, shape.height, shape.mipmapped, shape.alphaOnly);
      glBindSampler(0, samplers[state.sampling]);
      RehearseOne(state, plain, skinned);
      glDeleteTextures(1, &picture);
    }
    usedStates.insert(state);
  }
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glFinish();
}

void Painter::RehearseOne(const DrawState& state, const Mesh& plain, const Mesh& skinned) {
  Use(state.features);
  Switch(GL_DEPTH_TEST, state.depthTest);
  glDepthMask(state.writesDepth);
  Switch(GL_BLEND, state.blends);
  Switch(GL_CULL_FACE, state.culls);
  if (state.features & Shader::Sky) {
    (void)GpuMesh::Bind(skyGrid, 0);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  } else if (state.features & Shader::Loose) {
    UseLoose(looseBuffer);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  } else {
    (void)GpuMesh::Bind(state.features & Shader::Skinned ? skinned : plain, 3);
    UseInstances(0);
    glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
  }
}

}  // namespace engine
