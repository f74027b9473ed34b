#pragma once

#include <string_view>

#include "engine/core/clock.h"

namespace tamber {

class IQuarnTimeCountdownEnergy {
 public:
  virtual void RevertEnergy(int revertNum) = 0;

 protected:
  ~IQuarnTimeCountdownEnergy() = default;
};

/// Energy that grows by one unit every so many seconds of the calendar, also while the game is closed.
class QuarnTimeCountdown {
 public:
  /// The listener, if any, outlives this.
  void Init(int resetGapTimeVal, int energyCurrVal, int energyMaxVal, bool everFullVal,
            IQuarnTimeCountdownEnergy* energyUpdateFacVal);
  void Update() { CheckTime(); }
  /// Regaining restarts the wait: the time beyond the last whole gap is dropped.
  void CheckTime();

  int GetEnergy() const { return energyCurr; }
  void AddEnergy(int num);
  void RemoveEnergy(int num);
  bool GetFull() const { return everFull; }
  void SetFull(bool everFullVal);
  /// Takes the values as they are.
  void SyncEnergy(int energyCurrVal, bool everFullVal);
  /// Seconds until the next unit, as of the last check; 0 when full.
  int GetResetTime() const;

  /// The earliest date when none is stored or the text is no date.
  static engine::DateTime LoadTime();
  void SaveTime();

 private:
  static constexpr std::string_view preResetTimeKey = "preResetTimeKey";

  int resetGapTime = 0;
  int energyCurr = 0;
  int energyMax = 0;
  float energyResetTime = 0;
  bool everFull = false;
  engine::DateTime preResetDate;
  IQuarnTimeCountdownEnergy* energyUpdateFac = nullptr;
};

}  // namespace tamber
