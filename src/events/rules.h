#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the events share.

namespace tamber {

class IptvPanel;

/// From 0 to 99.
int RollPercent();
/// The numbers of "1_5_20". Empty unless every part is one.
std::vector<int> ParseNumbers(std::string_view text, char separator);
/// Takes the home screen's way into an endless run.
void GoCollecting();
/// On a TV, puts the remote on the panel's first choice after its controls have changed.
void Refocus(const IptvPanel& panel);

/// The eggs, the iOS wheel and the red packets each allow this many tries a day.
inline constexpr int kTriesADay = 20;
/// "今天使用次数 3/20", or that they are used up.
std::string TriesText(int used);

}  // namespace tamber
