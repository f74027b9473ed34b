/*
 * Builds one GPU program per combination of feature bits. A preamble turns the bits into
 * preprocessor switches, and the same vertex and fragment sources are compiled behind it, so a
 * disabled feature costs nothing at run time. Lighting, waves and fog thickness are worked out per
 * vertex and interpolated; the fragment stage is left with texturing, cutout, the fog mix and
 * alpha. The constructor needs a current GL context, and ends by storing the uniform locations
 * that drawing code sets values through.
 */
#include "engine/render/gl/shaders.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include <stdexcept>
#include <string>

#include "engine/render/renderer.h"

namespace engine {
namespace {

/// In the order of Shader::Feature's bits.
constexpr const char* kFeatureNames[] = {"LOOSE",  "SKY",    "SKINNED", "TEXTURED", "LIT",
                                         "FOGGED", "CUTOUT", "BLENDED", "WAVES"};

// Attribute locations follow the Attribute enum, with kInstanceRows taking 6 to 8. A transform is
// three rows, each dotted with the position: bone 5 reads bones[15] to bones[17], and a skinned
// mesh blends up to four bones in place of the instance rows. Sky and Loose leave before the
// shared path, so Waves and Lit act only without them. In the normal, 1e-30 keeps a zero length
// from dividing by zero, and the sign turns normals back outwards under a mirroring transform.
// SkyColor is pure horizon up to a height of 0.02 and pure sky from about 0.44.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec3 normal;
layout(location = 4) in vec4 boneIndices;
layout(location = 5) in vec4 boneWeights;
layout(location = 6) in vec4 instanceX;
layout(location = 7) in vec4 instanceY;
layout(location = 8) in vec4 instanceZ;

uniform mat4 toClip;
uniform vec4 eye;          // the camera's forward; w is 1 with perspective
uniform vec2 fog;          // scale and offset from depth to thickness
uniform vec3 sky, horizon, sun, shade, towardsSun;
uniform vec4 rim;          // w: how far a bubble clears
uniform vec4 tint;
uniform vec4 emission;     // w: 0 when it only adds light
uniform vec4 uvTransform;  // scale, offset
uniform vec4 waves;        // two phases, the wave number, the height
#if SKINNED
uniform vec4 bones[MAX_BONES * 3];
#endif

out vec4 surface;
#if TEXTURED
out vec2 texel;
#endif
#if FOGGED
out vec4 haze;
#endif

vec3 SkyColor(vec3 direction) {
  float low = 1.0 - clamp((direction.y - 0.02) * 2.4, 0.0, 1.0);
  return mix(sky, horizon, low * low);
}

void main() {
#if SKY
  // The grid's x and y are in clip space, and toClip turns them into a direction.
  surface = vec4(SkyColor(normalize(mat3(toClip) * vec3(position.xy, 1.0))), 1.0);
  gl_Position = vec4(position.xy, 0.9999999, 1.0);
#elif LOOSE
  surface = color;
  gl_Position = toClip * vec4(position, 1.0);
#else
#if SKINNED
  vec4 x = vec4(0.0), y = vec4(0.0), z = vec4(0.0);
  for (int i = 0; i < 4; ++i) {
    int row = int(boneIndices[i]) * 3;
    x += bones[row] * boneWeights[i];
    y += bones[row + 1] * boneWeights[i];
    z += bones[row + 2] * boneWeights[i];
  }
#else
  vec4 x = instanceX, y = instanceY, z = instanceZ;
#endif
  vec4 local = vec4(position, 1.0);
  vec3 place = vec3(dot(x, local), dot(y, local), dot(z, local));
  surface = color * tint;
#if WAVES
  float swell = sin((place.x + place.z) * waves.z + waves.x) + sin((place.x * 2.0 - place.z) * waves.z + waves.y);
  place.y += swell * 0.5 * waves.w;
  surface.rgb += swell * 0.035;
#endif
  vec3 ray = normalize(mix(eye.xyz, place, eye.w));
#if LIT
  // The cofactors keep normals true under uneven scales.
  vec3 cofactor = cross(y.xyz, z.xyz);
  vec3 n = vec3(dot(cofactor, normal), dot(cross(z.xyz, x.xyz), normal), dot(cross(x.xyz, y.xyz), normal));
  n *= inversesqrt(dot(n, n) + 1e-30) * sign(dot(x.xyz, cofactor));
  float sunlit = smoothstep(-0.3, 0.85, dot(n, towardsSun));
  float edge = 1.0 - abs(dot(n, ray));
  // Floors are always seen at a glance, so what faces straight up catches no rim.
  float glint = edge * edge * edge * (1.0 - smoothstep(0.75, 0.98, n.y)) * (0.65 + 0.35 * n.y);
  vec3 light = mix(shade * (1.04 + 0.1 * n.y), sun, sunlit);
  surface.rgb = surface.rgb * light + rim.rgb * (surface.rgb + 0.45) * glint;
  surface.a *= mix(1.0, edge * edge, rim.w);
#endif
  surface.rgb += emission.rgb;
#if FOGGED
  haze = vec4(SkyColor(ray), dot(place, eye.xyz) * fog.x + fog.y);
#endif
  gl_Position = toClip * vec4(place, 1.0);
#endif
#if TEXTURED && LOOSE
  texel = uv;
#elif TEXTURED
  texel = uv * uvTransform.xy + uvTransform.zw;
#endif
}
)";

constexpr const char* kFragmentSource = R"(
precision highp float;
uniform sampler2D picture;
uniform vec4 emission;
in vec4 surface;
#if TEXTURED
in vec2 texel;
#endif
#if FOGGED
in vec4 haze;
#endif
out vec4 pixel;

void main() {
  pixel = surface;
#if BLENDED
  pixel.rgb *= pixel.a;
#endif
#if TEXTURED
  pixel *= texture(picture, texel);
#endif
#if CUTOUT
  if (pixel.a < 0.5 * surface.a) discard;
#endif
#if FOGGED && BLENDED
  pixel.rgb = mix(pixel.rgb, haze.rgb * (pixel.a * emission.w), clamp(haze.a, 0.0, 1.0));
#elif FOGGED
  pixel.rgb = mix(pixel.rgb, haze.rgb, clamp(haze.a, 0.0, 1.0));
#endif
#if BLENDED
  pixel.a *= emission.w;
#elif !LOOSE
  pixel.a = 1.0;
#endif
}
)";

void AttachStage(GLuint program, GLenum kind, const std::string& source) {
  const GLuint stage = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(stage, 1, &text, nullptr);
  glCompileShader(stage);
  GLint compiled = 0;
  glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
  char log[1024] = {};
  glGetShaderInfoLog(stage, sizeof log, nullptr, log);
  // The log was zeroed beforehand, so it is a valid string even when the driver writes nothing.
  if (!compiled) throw std::runtime_error(fmt::format("The graphics driver refused a shader: {}", log));
  glAttachShader(program, stage);
  // While attached, the stage is only marked for deletion; it goes when the program does.
  glDeleteShader(stage);
}

}  // namespace

Shader::Shader(unsigned features) : program(glCreateProgram()) {
  std::string preamble = fmt::format("#version 300 es\n#define MAX_BONES {}\n", SkinnedRenderer::kMaxBones);
  for (size_t bit = 0; bit < std::size(kFeatureNames); ++bit) {
    // Every name is defined, as 0 when off, because GLSL ES rejects an #if on an undefined name.
    // Features of 24 (Textured and Lit) set bits 3 and 4, so only those two become 1.
    preamble += fmt::format("#define {} {}\n", kFeatureNames[bit], features >> bit & 1);
  }
  AttachStage(program, GL_VERTEX_SHADER, preamble + kVertexSource);
  AttachStage(program, GL_FRAGMENT_SHADER, preamble + kFragmentSource);
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) throw std::runtime_error("The graphics driver could not link a shader");

  const std::pair<int*, const char*> uniforms[] = {
      {&toClip, "toClip"},         {&eye, "eye"},    {&fog, "fog"},           {&sky, "sky"},
      {&horizon, "horizon"},       {&sun, "sun"},    {&shade, "shade"},       {&rim, "rim"},
      {&towardsSun, "towardsSun"}, {&tint, "tint"},  {&emission, "emission"}, {&uvTransform, "uvTransform"},
      {&waves, "waves"},           {&bones, "bones"}};
  // A uniform that this variant does not use gets -1, which glUniform calls silently ignore, so
  // callers can set values without checking the features.
  for (const auto& [location, name] : uniforms) *location = glGetUniformLocation(program, name);
}

}  // namespace engine
