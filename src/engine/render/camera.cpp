/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen. Screen
 * points pass through viewport points, and those through the camera's local space, where HalfView
 * gives the extent seen at a depth. Perspective and orthographic cameras differ there and in the
 * slope of ScreenRay.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/environment.h"
#include "engine/render/gl/painter.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

/// In the order in which they were enabled.
std::vector<Ref<Camera>>& LiveCameras() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

}  // namespace

ENGINE_COMPONENT(Camera)

void Camera::Describe(Fields<Camera>& fields) {
  fields.Add("fieldOfView", &Camera::fieldOfView);
  fields.Add("nearClip", &Camera::nearClip);
  fields.Add("farClip", &Camera::farClip);
  fields.Add("orthographic", &Camera::orthographic);
  fields.Add("orthographicSize", &Camera::orthographicSize);
  fields.Add("depth", &Camera::depth);
  fields.Add("cullingMask", &Camera::cullingMask);
  fields.Add("layers", &Camera::layers);
  fields.Add("backdrop", &Camera::backdrop);
  fields.Add("backgroundColor", &Camera::backgroundColor);
  fields.Add("daylight", &Camera::daylight);
  fields.Order(-100);  // Main answers when the game's components wake
  fields.RunsInEditMode();
}

Ref<Camera> Camera::Main() {
  Ref<Camera> fallback;
  // The search goes on after a fallback is found, since a tagged camera may come later. The result
  // is empty when neither kind is live.
  for (const Ref<Camera>& camera : LiveCameras()) {
    if (camera->Object().tag == "MainCamera") return camera;
    if (!fallback && !camera->targetTexture && (camera->cullingMask & MaskOf(Layer::Default)))
      fallback = camera;
  }
  return fallback;
}

std::vector<Ref<Camera>> Camera::All() {
  std::vector<Ref<Camera>> cameras = LiveCameras();
  // Sorts a copy, so the list keeps its enabling order, which also decides between equal depths.
  std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth; });
  return cameras;
}

Vector3 Camera::WorldToViewport(const WorldPoint& point) const {
  const Vector3 local = Object().DirectionToLocal(point - Object().ExactPosition());
  const Vector2 half = HalfView(local.z);
  // Zero at the depth of a perspective camera itself, where the division below has no answer.
  // Behind it both halves are negative, so x and y come out mirrored and z is below zero.
  if (half.y == 0) return {};
  return {0.5f + local.x / (2 * half.x), 0.5f + local.y / (2 * half.y), local.z};
}

Vector3 Camera::ViewportToWorld(Vector3 point) const {
  const Vector2 half = HalfView(point.z);
  // Undoes WorldToViewport: with a half width of 10, a local x of 5 is 0.75 in the viewport, and
  // 0.75 gives 5 again.
  const Vector3 local{(2 * point.x - 1) * half.x, (2 * point.y - 1) * half.y, point.z};
  return (Object().ExactPosition() + Object().DirectionToWorld(local)).Rounded();
}

Vector3 Camera::WorldToScreen(const WorldPoint& point) const {
  return Scale(WorldToViewport(point), {Env().screenSize.x, Env().screenSize.y, 1});
}

Vector3 Camera::ScreenToWorld(Vector3 point) const {
  return ViewportToWorld({point.x / Env().screenSize.x, point.y / Env().screenSize.y, point.z});
}

Ray Camera::ScreenRay(Vector2 point) const {
  const Vector2 across{2 * point.x / Env().screenSize.x - 1, 2 * point.y / Env().screenSize.y - 1};
  // Sideways movement for each unit forward. Orthographic rays are parallel, so theirs is zero.
  const Vector2 slope = orthographic ? Vector2{} : Scale(across, HalfView(1));
  return {ScreenToWorld({point.x, point.y, nearClip}),
          Object().DirectionToWorld(Vector3{slope.x, slope.y, 1}.Normalized())};
}

float Camera::Aspect() const {
  const Vector2 size = targetTexture ? targetTexture->Size() : Env().screenSize;
  return size.x / size.y;
}

Vector2 Camera::HalfView(float distance) const {
  // With 90 degrees at distance 10 the half height is 10, as tan 45° is 1.
  const float height =
      orthographic ? orthographicSize : distance * std::tan(fieldOfView / 2 * kDegreesToRadians);
  return {height * Aspect(), height};
}

void Camera::Render() {
  if (Painter* painter = Painter::Current(); painter && targetTexture) painter->PaintTarget(*this);
}

void Camera::WhenCreated() {
  if (layers.empty()) return;
  cullingMask = 0;
  // Authored layers replace the whole mask, its default included. The list is emptied as it is
  // read.
  for (const Layer layer : std::exchange(layers, {})) cullingMask |= MaskOf(layer);
}

void Camera::WhenEnabled() { LiveCameras().push_back(this); }

void Camera::WhenDisabled() {
  // Drops references to cameras that are gone as well, since Main and All dereference each entry.
  std::erase_if(LiveCameras(), [this](const Ref<Camera>& camera) { return !camera || camera.Get() == this; });
}

}  // namespace engine
