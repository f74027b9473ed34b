#pragma once

#include <optional>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

/// Linear in the distance along the view. It has the colour of the sky behind it.
struct Fog {
  static void Describe(Fields<Fog>& fields);

  bool enabled = false;
  float start = 700;
  float end = 1150;
};

/// The colours of the sky and of the light that falls on everything.
struct Daylight {
  static void Describe(Fields<Daylight>& fields);

  Color sky = Color::Hex(0x3d9bf2);
  /// Also the colour of the fog.
  Color horizon = Color::Hex(0xcfeefa);
  /// What multiplies a surface that faces the sun, and one that faces away.
  Color sun{1.1f, 1.05f, 0.94f};
  Color shade{0.62f, 0.66f, 0.84f};
  Color rim{0.3f, 0.28f, 0.22f};
  Vector3 towardsSun{-0.45f, 0.8f, -0.4f};
};

Fog& WorldFog();
/// As it is at this moment of a change.
Daylight WorldDaylight();
void SetWorldDaylight(const Daylight& daylight, float blendSeconds = 0);

/// Lets a scene or a theme carry its weather: the world takes it on when this is enabled, or sent "Apply".
class Atmosphere : public Component {
 public:
  static void Describe(Fields<Atmosphere>& fields);

  void Apply();

  Daylight daylight;
  /// Without one the fog stays as it is.
  std::optional<Fog> fog;
  float blendSeconds = 0;

 private:
  void WhenEnabled() override { Apply(); }
};

}  // namespace engine
