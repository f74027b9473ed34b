#pragma once

#include <functional>

#include "engine/ui/picture.h"

namespace tamber {

/// A row of page indicators, made from its first child. A Lineup on the same object keeps the row centred.
class PageDots : public engine::Component {
 public:
  static void Describe(engine::Fields<PageDots>& fields);

  /// `isMarked` picks the pages that get the third sprite, such as the roles that are owned.
  void Show(int count, int selected, const std::function<bool(int)>& isMarked = {});
  /// Between two indicators, where a Lineup keeps the row.
  void SetGap(float gap);

  engine::SpritePtr m_NodeNormal, m_NodeSelect, m_NodeGot;
};

/// The page `step` pages on, going round at both ends.
constexpr int TurnPage(int page, int step, int count) {
  return count > 0 ? (page + step + count) % count : 0;
}

}  // namespace tamber
