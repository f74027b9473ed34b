#pragma once

#include <optional>
#include <string>
#include <string_view>

// A piece is pooled as "Road_<theme>_<id>". While laid it carries "_<time>" after that, which tells one use
// of it from the next.

namespace tamber {

inline constexpr std::string_view kStartPieceName = "startScene";
/// The theme whose pieces are built from level data.
inline constexpr int kToyCityTheme = 4;

std::string PieceName(int theme, int id);
/// "_" and the game time: different in every frame.
std::string TimeSuffix();
/// Drops the last of exactly four fields, and leaves any other name alone.
void DropTimeSuffix(std::string& name);
/// The second field, if it is a number.
std::optional<int> ThemeOfPiece(std::string_view name);
/// The name without the "(Clone)" of a copy.
std::string WithoutCopySuffix(std::string_view name);

}  // namespace tamber
