/*
 * Reads materials from YAML content and answers questions about their parameters. Content gives
 * either a path, whose material is loaded once and shared by everyone who names it, or the fields
 * in place, which make a new material each time. Keys with a leading underscore become named
 * parameters, other keys must be described fields. "_Color" and "_MainTex" are aliases for the
 * color and texture fields, so they never enter the parameter list through the setters here.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <map>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/io/document.h"
#include "engine/io/resources.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMainTexture = "_MainTex";

// The value's form decides its type, as parameters have no declared one: a list is a vector, a
// leading '#' a colour, a '/' anywhere else in the text a texture, and the rest must be a number.
// A texture path without a '/' would therefore be read as a number.
void ReadParameter(Material& material, const Document& entry) {
  const std::string& name = entry.Key();
  if (entry.IsList()) {
    material.SetVector(name, ReadValue<Vector4>(entry));
  } else if (entry.Text().starts_with('#')) {
    material.SetColor(name, ReadValue<Color>(entry));
  } else if (entry.Text().find('/') != std::string::npos) {
    material.SetTexture(name, Texture::FromContent(entry));
  } else {
    material.SetFloat(name, entry.Float());
  }
}

std::shared_ptr<Material> ReadMaterial(const Document& node) {
  if (!node.IsMap()) node.Fail("expected a material's fields");
  auto material = std::make_shared<Material>();
  for (const Document& entry : node.Items()) {
    if (entry.Key().starts_with('_')) {
      ReadParameter(*material, entry);
    } else if (const Field* field = TypeOf<Material>().FindField(entry.Key())) {
      // Writes straight into the member through its described type, so a field added to Describe
      // is readable here with no further code.
      ReadValue(field->type(), field->In(material.get()), entry);
    } else {
      entry.Fail("a material has no such field");
    }
  }
  return material;
}

/// Null when there is no such file.
std::shared_ptr<Material> FindMaterial(const std::string& path) {
  static std::map<std::string, std::shared_ptr<Material>> loaded;
  // The reference is to the map's own slot, so assigning it below fills the cache. A missing file
  // leaves the slot null, and the next request looks for it again.
  std::shared_ptr<Material>& material = loaded[path];
  if (material) return material;
  const std::optional<std::string> text = ReadResource(path, ".yaml");
  if (!text) return nullptr;
  material = ReadMaterial(Document::Parse(*text, path + ".yaml"));
  // Without a '/', rfind gives npos and adding 1 wraps to 0, which keeps the whole path; "a/b"
  // gives "b".
  if (material->name.empty()) material->name = path.substr(path.rfind('/') + 1);
  return material;
}

}  // namespace

// These strings are the keys that content must use, so renaming one makes ReadMaterial refuse
// files with the old key.
void Material::Describe(Fields<Material>& fields) {
  fields.Add("name", &Material::name);
  fields.Add("color", &Material::color);
  fields.Add("texture", &Material::texture);
  fields.Add("textureOffset", &Material::textureOffset);
  fields.Add("textureScale", &Material::textureScale);
  fields.Add("textureScroll", &Material::textureScroll);
  fields.Add("emission", &Material::emission);
  fields.Add("blend", &Material::blend);
  fields.Add("lit", &Material::lit);
  fields.Add("fog", &Material::fog);
  fields.Add("doubleSided", &Material::doubleSided);
  fields.Add("depthTest", &Material::depthTest);
  fields.Add("rim", &Material::rim);
  fields.Add("bubble", &Material::bubble);
  fields.Add("waves", &Material::waves);
  fields.Add("renderQueue", &Material::renderQueue);
}

// Null content means no material and is no error, whereas a path that leads nowhere is. A material
// found by path is the cached one, so changes to it show wherever it is used.
std::shared_ptr<Material> Material::FromContent(const Document& node) {
  if (node.IsNull()) return nullptr;
  if (!node.IsScalar()) return ReadMaterial(node);
  std::shared_ptr<Material> material = FindMaterial(node.Text());
  if (!material) node.Fail("no material \"" + node.Text() + "\"");
  return material;
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
  std::shared_ptr<Material> material;
  Guarded(path, [&] {
    material = FindMaterial(std::string(path));
    if (!material) throw ContentError("no such material");
  });
  return material;
}

// The two aliases count as present even when the texture is null.
bool Material::Has(std::string_view parameter) const {
  return parameter == kColor || parameter == kMainTexture || Find(parameter);
}

Color Material::GetColor(std::string_view parameter) const {
  const Vector4 value = GetVector(parameter);
  return {value.x, value.y, value.z, value.w};
}

// An unknown parameter gives a default Vector4 rather than an error; Has tells the two cases
// apart.
Vector4 Material::GetVector(std::string_view parameter) const {
  if (parameter == kColor) return {color.r, color.g, color.b, color.a};
  const Parameter* found = Find(parameter);
  return found ? found->value : Vector4{};
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view parameter) const {
  if (parameter == kMainTexture) return texture;
  const Parameter* found = Find(parameter);
  return found ? found->texture : nullptr;
}

void Material::SetColor(std::string_view parameter, const Color& value) {
  SetVector(parameter, {value.r, value.g, value.b, value.a});
}

void Material::SetVector(std::string_view parameter, const Vector4& value) {
  if (parameter == kColor) {
    color = {value.x, value.y, value.z, value.w};
  } else {
    FindOrAdd(parameter).value = value;
  }
}

void Material::SetTexture(std::string_view parameter, std::shared_ptr<Texture> value) {
  (parameter == kMainTexture ? texture : FindOrAdd(parameter).texture) = std::move(value);
}

Color Material::Tint() const {
  Color tint = Find("_TintColor") ? color * GetColor("_TintColor") : color;
  if (const Parameter* alpha = Find("_Alpha")) tint.a *= Clamp01(alpha->value.x);
  return tint;
}

// Any renderQueue from 0 up overrides the choice; a negative one leaves it to the blend and tint.
int Material::Queue() const {
  if (renderQueue >= 0) return renderQueue;
  return IsSeeThrough() ? kTransparentQueue : kOpaqueQueue;
}

// The tint counts whatever the blend, so fading "_Alpha" just below 1 moves a material to the
// transparent queue.
bool Material::IsSeeThrough() const {
  return blend == Blend::Alpha || blend == Blend::Additive || Tint().a < 1;
}

const Material::Parameter* Material::Find(std::string_view parameter) const {
  const auto found = std::ranges::find(parameters, parameter, &Parameter::name);
  return found == parameters.end() ? nullptr : &*found;
}

// Looking before adding keeps names unique, which Find relies on since it stops at the first
// match.
Material::Parameter& Material::FindOrAdd(std::string_view parameter) {
  const auto found = std::ranges::find(parameters, parameter, &Parameter::name);
  return found != parameters.end() ? *found : parameters.emplace_back(Parameter{std::string(parameter)});
}

}  // namespace engine
