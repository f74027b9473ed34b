/*
 * Builds the clip matrix of a look at the world or at the screen, and measures boxes against it.
 * View::Of also fills the six planes that Sees tests, and NearestDepth and FarthestDepth measure
 * along the same forward axis. All three rest on Reach, and expect `toView` to have carried the
 * box into coordinates relative to `origin`.
 */
#include "engine/render/view.h"

#include "engine/core/environment.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

/// Panels stack their models thousands of units apart.
constexpr float kScreenDepth = 30'000;

void SetRow(Matrix4& matrix, int row, Vector3 factors, float constant) {
  for (int column = 0; column < 3; ++column) matrix(row, column) = factors[column];
  matrix(row, 3) = constant;
}

/// The furthest that the box reaches along a direction.
float Reach(const Bounds& box, const Matrix4& matrix, Vector3 direction) {
  const auto along = [&](int column) {
    return direction.x * matrix(0, column) + direction.y * matrix(1, column) +
           direction.z * matrix(2, column);
  };
  // The direction is turned into the box's own axes, so no corner has to be transformed. Along +x,
  // a box centred at 5 with extent 2, moved by 10, reaches 10 + 5 + 2 = 17.
  const Vector3 local{along(0), along(1), along(2)};
  const Vector3 outward{std::abs(local.x), std::abs(local.y), std::abs(local.z)};
  return along(3) + Dot(local, box.center) + Dot(outward, box.Extents());
}

}  // namespace

View View::Of(const Camera& camera) {
  const SceneObject& eye = camera.Object();
  View view;
  view.origin = eye.ExactPosition();
  view.right = eye.Right();
  view.up = eye.Up();
  view.forward = eye.Forward();
  view.orthographic = camera.orthographic;
  view.halfSize = camera.HalfView(1);
  view.layers = camera.cullingMask;
  view.daylight = camera.daylight ? *camera.daylight : WorldDaylight();
  // A camera with its own daylight keeps the default fog, not the world's.
  if (!camera.daylight) view.fog = WorldFog();

  const float near = camera.nearClip, far = camera.farClip;
  const Vector3 x = view.right / view.halfSize.x, y = view.up / view.halfSize.y;
  // Clip w: constantly 1 for an orthographic camera, the depth for a perspective one.
  const Plane w = camera.orthographic ? Plane{{}, 1} : Plane{view.forward, 0};
  // Maps near to -1 and far to 1 after the division by w, so the two must differ. In perspective
  // with near 1 and far 3, scale is 2 and offset -3: depth 1 gives -1 / 1, depth 3 gives 3 / 3.
  const float depthScale = (camera.orthographic ? 2 : far + near) / (far - near);
  const float depthOffset = (camera.orthographic ? far + near : 2 * far * near) / (near - far);
  SetRow(view.toClip, 0, x, 0);
  SetRow(view.toClip, 1, y, 0);
  SetRow(view.toClip, 2, view.forward * depthScale, depthOffset);
  SetRow(view.toClip, 3, w.normal, w.offset);
  // The last four say -w <= x <= w and -w <= y <= w, the same limits that `toClip` sets.
  view.planes = {{{view.forward, -near},
                  {-view.forward, far},
                  {w.normal + x, w.offset},
                  {w.normal - x, w.offset},
                  {w.normal + y, w.offset},
                  {w.normal - y, w.offset}}};
  return view;
}

View View::OfScreen(const Matrix4& worldToScreen) {
  const Vector2 screen = Env().screenSize;
  View view;
  SetRow(view.toClip, 0, {2 / screen.x, 0, 0}, -1);
  SetRow(view.toClip, 1, {0, 2 / screen.y, 0}, -1);
  SetRow(view.toClip, 2, {0, 0, 1 / kScreenDepth}, 0);
  view.toClip = view.toClip * worldToScreen;
  // From the front, so that a face is lit.
  view.daylight.towardsSun = {-0.4f, 0.55f, -0.75f};
  return view;
}

bool View::Sees(const Bounds& box, const Matrix4& toView) const {
  for (const Plane& plane : planes) {
    // One plane with the whole box behind it is enough to reject. Written as a negation so that a
    // NaN is rejected too.
    if (!(Reach(box, toView, plane.normal) + plane.offset >= 0)) return false;
  }
  return true;
}

float View::NearestDepth(const Bounds& box, const Matrix4& toView) const {
  // The least depth is the furthest reach backwards, negated: depths 4 to 9 reach -4 along
  // -forward, giving 4. Negative when the box extends behind the camera.
  return -Reach(box, toView, -forward);
}

float View::FarthestDepth(const Bounds& box, const Matrix4& toView) const {
  return Reach(box, toView, forward);
}

}  // namespace engine
