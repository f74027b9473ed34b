/*
 * Holds the one daylight and the one fog of the world. Nothing advances a daylight change from
 * frame to frame: its two ends and start time are stored, and the blend is worked out whenever it
 * is asked for. Fog is replaced at once.
 */
#include "engine/render/atmosphere.h"

#include "engine/scene/registry.h"

namespace engine {
namespace {

struct DaylightChange {
  Daylight from;
  Daylight to;
  float start = 0;
  float seconds = 0;
};

DaylightChange change;
Fog worldFog;

}  // namespace

void Fog::Describe(Fields<Fog>& fields) {
  fields.Add("enabled", &Fog::enabled);
  fields.Add("start", &Fog::start);
  fields.Add("end", &Fog::end);
}

void Daylight::Describe(Fields<Daylight>& fields) {
  fields.Add("sky", &Daylight::sky);
  fields.Add("horizon", &Daylight::horizon);
  fields.Add("sun", &Daylight::sun);
  fields.Add("shade", &Daylight::shade);
  fields.Add("rim", &Daylight::rim);
  fields.Add("towardsSun", &Daylight::towardsSun);
}

Fog& WorldFog() { return worldFog; }

Daylight WorldDaylight() {
  const auto& [from, to, start, seconds] = change;
  // This also keeps a change without a length from dividing by zero. Otherwise, 2 seconds into a
  // change of 8, t is 0.25.
  if (seconds <= 0) return to;
  const float t = (GameTime() - start) / seconds;
  return {Lerp(from.sky, to.sky, t), Lerp(from.horizon, to.horizon, t),
          Lerp(from.sun, to.sun, t), Lerp(from.shade, to.shade, t),
          Lerp(from.rim, to.rim, t), Lerp(from.towardsSun, to.towardsSun, t)};
}

void SetWorldDaylight(const Daylight& daylight, float blendSeconds) {
  // Starting from the daylight of this moment lets a new change interrupt a running one without a
  // jump.
  change = {WorldDaylight(), daylight, GameTime(), blendSeconds};
}

ENGINE_COMPONENT(Atmosphere)

void Atmosphere::Describe(Fields<Atmosphere>& fields) {
  fields.Add("daylight", &Atmosphere::daylight);
  fields.Add("fog", &Atmosphere::fog);
  fields.Add("blendSeconds", &Atmosphere::blendSeconds);
  fields.Message("Apply", &Atmosphere::Apply);
  fields.RunsInEditMode();
}

void Atmosphere::Apply() {
  SetWorldDaylight(daylight, blendSeconds);
  if (fog) WorldFog() = *fog;
}

}  // namespace engine
