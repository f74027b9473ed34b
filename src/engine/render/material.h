#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/color.h"

namespace engine {

class Document;
class Texture;

enum class Blend { Opaque, Cutout, Alpha, Additive };
ENGINE_ENUM(Blend, Opaque, Cutout, Alpha, Additive)

/// How a surface looks: vertex colour x texture x colour, lit or not.
///
/// Any named parameter can be kept and read back. Drawing heeds "_Color" and "_MainTex" (the members below),
/// "_TintColor" and "_Alpha" (both multiply; below 1 an opaque surface turns see-through), "_LightAngle"
/// (degrees that the sun is turned about y) and "_WaveOffset" (shifts the texture).
class Material {
 public:
  static constexpr int kOpaqueQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  static void Describe(Fields<Material>& fields);
  /// A map of fields and "_Parameters", or the resource path of one.
  static std::shared_ptr<Material> FromContent(const Document& node);
  /// Shared. A fault and null when it is missing or malformed.
  static std::shared_ptr<Material> Load(std::string_view path);

  std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }
  bool Has(std::string_view parameter) const;
  /// An unset parameter reads as zero.
  float GetFloat(std::string_view parameter) const { return GetVector(parameter).x; }
  Color GetColor(std::string_view parameter) const;
  Vector4 GetVector(std::string_view parameter) const;
  std::shared_ptr<Texture> GetTexture(std::string_view parameter) const;
  void SetFloat(std::string_view parameter, float value) { SetVector(parameter, {value}); }
  void SetColor(std::string_view parameter, const Color& value);
  void SetVector(std::string_view parameter, const Vector4& value);
  void SetTexture(std::string_view parameter, std::shared_ptr<Texture> value);

  /// `color` with "_TintColor" and "_Alpha" applied.
  Color Tint() const;
  /// `renderQueue`, or the queue that the blending implies.
  int Queue() const;
  bool IsSeeThrough() const;
  bool operator==(const Material&) const = default;

  std::string name;
  Color color = Color::kWhite;
  std::shared_ptr<Texture> texture;
  Vector2 textureOffset;
  Vector2 textureScale{1, 1};
  /// Added to the offset each second.
  Vector2 textureScroll;
  /// Light of its own, added to the rest.
  Color emission = Color::kBlack;
  Blend blend = Blend::Opaque;
  bool lit = true;
  /// False for far silhouettes, which the fog would swallow.
  bool fog = true;
  bool doubleSided = false;
  bool depthTest = true;
  /// How much of the rim light it catches.
  float rim = 1;
  /// How far it clears where it faces the camera, as a soap bubble does.
  float bubble = 0;
  /// The height of the water waves that move its vertices.
  float waves = 0;
  /// Lower queues draw first; -1 leaves it to the blending.
  int renderQueue = -1;

 private:
  struct Parameter {
    bool operator==(const Parameter&) const = default;

    std::string name;
    Vector4 value;
    std::shared_ptr<Texture> texture;
  };

  const Parameter* Find(std::string_view parameter) const;
  Parameter& FindOrAdd(std::string_view parameter);

  std::vector<Parameter> parameters;
};

}  // namespace engine
