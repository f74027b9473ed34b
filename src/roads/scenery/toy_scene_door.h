#pragma once

#include "engine/scene/component.h"
#include "roads/ground/track_info.h"

namespace tamber {

/// The toy city's gate. It waits before the first ground piece, rides ahead of the runner through the whole
/// theme, comes to rest beyond the exit piece and goes once the runner is through.
class ToySceneDoor : public engine::Component {
 public:
  static void Describe(engine::Fields<ToySceneDoor>& fields);

  void OnStart(Ground& ground);
  /// Along the track.
  float GetDistanceToPlayer() const;
  /// Takes the line of the next piece, if that is an exit piece.
  bool UpdateMapNodePoint();

  /// How far ahead of the runner it rides.
  float distance = 1000;
  /// Its far side.
  engine::Ref<engine::SceneObject> end;
  /// How far before the first piece it waits, and how far beyond the last it rests.
  float startOffset = 0;
  float endOffset = 0;

 private:
  void LateStep() override;
  void Wait();
  void RideGround();
  void RideExit();
  /// That far before the cursor.
  void PlaceOnTrack(float before);
  void Place(engine::Vector3 position, engine::Vector3 facing);

  TrackInfo groundTrackInfo;
  bool isNewRoad = false;
  bool isMoveToEnd = false;
  engine::Vector3 roadDir, startPoint, endPoint;
  /// The part of `startOffset` not yet closed.
  float curStartOffset = 0;
};

}  // namespace tamber
