#pragma once

namespace tamber {

/// Why the player pays or spends, as the analytics records number it.
enum class PayReason { Buy = 1, Unlock_Level, Upgrade_Weapon, Upgrade_Role };

}  // namespace tamber
