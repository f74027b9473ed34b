/*
 * Derives energy from the calendar: CheckTime compares the clock with a saved date and credits one
 * unit per whole gap, up to the maximum. The saved date is the only state kept in preferences
 * here; the caller supplies the energy through Init and hears of gains through RevertEnergy. The
 * countdown moves only when CheckTime runs, so Update must be called regularly.
 */
#include "foundation/inhouse/quarn_time_countdown.h"

#include <algorithm>

#include "engine/io/preferences.h"
#include "engine/math/scalar.h"

namespace tamber {

using engine::DateTime;

void QuarnTimeCountdown::Init(int resetGapTimeVal, int energyCurrVal, int energyMaxVal, bool everFullVal,
                              IQuarnTimeCountdownEnergy* energyUpdateFacVal) {
  resetGapTime = resetGapTimeVal;
  energyCurr = energyCurrVal;
  energyMax = energyMaxVal;
  everFull = everFullVal;
  energyUpdateFac = energyUpdateFacVal;
  energyResetTime = 0;
  preResetDate = LoadTime();
  // Runs last because it needs every field above and may already call the listener.
  CheckTime();
}

void QuarnTimeCountdown::CheckTime() {
  if (everFull || energyCurr >= energyMax) {
    energyResetTime = 0;
    return;
  }
  const int64_t elapsed = (DateTime::Now() - preResetDate).ticks / engine::TimeSpan::kTicksPerSecond;
  if (elapsed < resetGapTime) {
    energyResetTime = static_cast<float>(resetGapTime - elapsed);
    return;
  }
  const int64_t missing = int64_t{energyMax} - energyCurr;
  // With a gap of 300 s, 700 s elapsed and 5 units missing, this gives min(2, 5) = 2. A gap of 0
  // or less refills everything without dividing.
  const int regained =
      static_cast<int>(resetGapTime > 0 ? std::min(elapsed / resetGapTime, missing) : missing);
  energyCurr += regained;
  if (energyCurr == energyMax) energyResetTime = 0;
  SaveTime();
  if (energyUpdateFac) energyUpdateFac->RevertEnergy(regained);
}

void QuarnTimeCountdown::AddEnergy(int num) {
  energyCurr = static_cast<int>(std::min<int64_t>(int64_t{energyCurr} + num, energyMax));
}

void QuarnTimeCountdown::RemoveEnergy(int num) {
  // While full, CheckTime leaves the date alone, so it may be long past. Without a new start here,
  // the next check would give the removed units straight back.
  if (energyCurr >= energyMax) SaveTime();
  energyCurr = static_cast<int>(std::max<int64_t>(int64_t{energyCurr} - num, 0));
}

void QuarnTimeCountdown::SetFull(bool everFullVal) {
  SyncEnergy(energyMax, everFullVal);
  if (!everFull) SaveTime();
}

void QuarnTimeCountdown::SyncEnergy(int energyCurrVal, bool everFullVal) {
  energyCurr = energyCurrVal;
  everFull = everFullVal;
}

int QuarnTimeCountdown::GetResetTime() const { return std::max(engine::CeilToInt(energyResetTime), 0); }

DateTime QuarnTimeCountdown::LoadTime() {
  return DateTime::Parse(engine::Prefs().Text(preResetTimeKey)).value_or(DateTime());
}

void QuarnTimeCountdown::SaveTime() {
  preResetDate = DateTime::Now();
  engine::Prefs().SetText(preResetTimeKey, preResetDate.Format());
}

}  // namespace tamber
