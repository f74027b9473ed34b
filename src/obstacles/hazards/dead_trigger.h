#pragma once

#include "engine/scene/component.h"

namespace tamber {

struct DeadTriggerData;

/// A stored death volume with its point of re-entry. Touching it does nothing: ground pieces have no gaps.
class DeadTrigger : public engine::Component {
 public:
  static void Describe(engine::Fields<DeadTrigger>& fields);

  DeadTriggerData Serialize() const;
  void Deserialize(const DeadTriggerData& data);
  engine::Vector3 GetResurrectPosition() const;

  /// From the volume, along its axes.
  engine::Vector3 resurrectPosition;
};

}  // namespace tamber
