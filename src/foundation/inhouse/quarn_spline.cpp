/*
 * Connects the spline to the scene and draws it in the editor. Outside play, QuarnSpline rebuilds
 * its logic from the listed objects each time it draws aids, then passes the shared logic to the
 * QuarnSplineDraw on its object. That one reads the curve only through this pointer, so it draws
 * nothing until the spline has handed it over.
 */
#include "foundation/inhouse/quarn_spline.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/scene/registry.h"
#include "foundation/inhouse/quarn_inspector.h"
#include "foundation/inhouse/quarn_transform_util.h"

namespace tamber {
namespace {

using engine::Color;
using engine::DrawAidLine;
using engine::Vector3;

constexpr int kSamplesPerMark = 5;
constexpr float kMarkLength = 0.5f;
constexpr float kControlEdge = 0.2f;
constexpr float kKeyRadius = 0.4f;

// Rotated unit axes show the pose: green for up, red for right, blue for forward.
void DrawDirection(Vector3 at, const engine::Quaternion& rotation) {
  DrawAidLine(at, at + rotation * Vector3::kUp * kMarkLength, Color::kGreen);
  DrawAidLine(at, at + rotation * Vector3::kRight * kMarkLength, Color::kRed);
  DrawAidLine(at, at + rotation * Vector3::kForward * kMarkLength, Color::kBlue);
}

}  // namespace

ENGINE_COMPONENT(QuarnSplineDraw)

void QuarnSplineDraw::Describe(engine::Fields<QuarnSplineDraw>& fields) {
  fields.Add("isDrawDirection", &QuarnSplineDraw::isDrawDirection);
  fields.Add("isDrawLine", &QuarnSplineDraw::isDrawLine);
  fields.Add("isDrawTrans", &QuarnSplineDraw::isDrawTrans);
  fields.Add("isDrawControl", &QuarnSplineDraw::isDrawControl);
  fields.Add("isDrawScenePos", &QuarnSplineDraw::isDrawScenePos);
  fields.Add("isDrawSceneRot", &QuarnSplineDraw::isDrawSceneRot);
}

void QuarnSplineDraw::DrawAids() {
  // One span takes four points: a key, two controls and the next key.
  if (!engine::Env().IsEditor() || !logic || logic->pointList.size() < 4) return;
  if (isDrawLine) DrawCurve();
  if (isDrawControl) DrawControls();
  // Key points sit at indices 0, 3, 6 and so on, so steps of three skip the controls.
  for (size_t k = 0; isDrawTrans && k < logic->pointList.size(); k += 3) {
    engine::DrawAidSphere(logic->pointList[k].pos, kKeyRadius, Color::kGreen);
  }
}

void QuarnSplineDraw::DrawCurve() const {
  Vector3 previous = logic->GetPos(0);
  for (int i = 1, count = engine::CeilToInt(logic->duration / TIME_GAP); i < count; ++i) {
    const float time = static_cast<float>(i) * TIME_GAP;
    // Samples are equally far apart in time, so their distance shows the speed. A step of 0.5
    // units, or 25 units per second, gives a red of 1.
    const Vector3 sample = logic->GetPos(time);
    // The faster the curve, the redder.
    DrawAidLine(previous, sample, {2 * Distance(previous, sample), 0, 0});
    // Every fifth sample gets a mark, which is one per 0.1 seconds.
    if (isDrawDirection && i % kSamplesPerMark == 0) DrawDirection(sample, logic->GetRot(time));
    previous = sample;
  }
}

void QuarnSplineDraw::DrawControls() const {
  const std::vector<QuarnSplinePointVO>& points = logic->pointList;
  for (size_t k = 0; k + 3 < points.size(); k += 3) {
    // Joins each control to the key it was made for: in the first span, 1 to key 0 and 2 to key 3.
    for (const auto& [key, control] : {std::pair(k, k + 1), std::pair(k + 3, k + 2)}) {
      DrawAidLine(points[key].pos, points[control].pos, Color::kBlack);
      engine::DrawAidBox(points[control].pos, Vector3::kOne * kControlEdge);
    }
  }
}

ENGINE_COMPONENT(QuarnSpline)

void QuarnSpline::Describe(engine::Fields<QuarnSpline>& fields) {
  fields.Add("isClose", &QuarnSpline::isClose);
  fields.Add("isLoop", &QuarnSpline::isLoop);
  fields.Add("duration", &QuarnSpline::duration);
  fields.Add("timeType", &QuarnSpline::timeType);
  fields.Add("distance", &QuarnSpline::distance);
  Inspect(fields.Add("transList", &QuarnSpline::transList), QuarnInspectorTag("节点"));
  Inspect(fields.Add("AutoAddPoint1Bln", &QuarnSpline::AutoAddPoint1Bln),
          QuarnInspectorButton("添加节点", "AutoAddPoint1"),
          QuarnInspectorButton("重命名", "RenameChildren"));
  // These names match the ones given to the two buttons above, so change them together.
  fields.Message("AutoAddPoint1", &QuarnSpline::AutoAddPoint1);
  fields.Message("RenameChildren", &QuarnSpline::RenameChildren);
}

void QuarnSpline::Init() {
  // With fewer than two objects the logic is not touched and keeps the points it had.
  if (transList.size() > 1) logic->Init(isClose, isLoop, duration, timeType, transList);
}

void QuarnSpline::RenameChildren() {
  // Two digits keep the order of the names equal to the order of the list up to P_99, which
  // matters once AutoAddPoint1 sorts by name.
  for (size_t i = 0; i < transList.size(); ++i) transList[i]->name = fmt::format("P_{:02}", i);
}

void QuarnSpline::AutoAddPoint1() {
  // Replaces the whole list, including entries that are not children.
  transList = Object().Children();
  QuarnTransformUtil::TrasnsSortStr(transList);
}

void QuarnSpline::DrawAids() {
  // Rebuilding here makes the curve follow objects as they are moved. During play the points stay
  // as the last Init left them.
  if (!engine::Env().playing) Init();
  if (logic->pointList.empty()) return;
  distance = logic->pointList.back().distance;
  // The search result is kept, and the search is repeated only while there is none.
  if (!splineDraw) splineDraw = Object().Find<QuarnSplineDraw>();
  if (splineDraw) splineDraw->logic = logic;
}

}  // namespace tamber
