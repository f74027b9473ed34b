#pragma once

#include "engine/scene/component.h"

namespace tamber {

enum class SortDirect { TopToBottm, BottomToTop, LeftToRight, RightToLeft };
ENGINE_ENUM(SortDirect, TopToBottm, BottomToTop, LeftToRight, RightToLeft)

struct SortItem {
  /// Among the siblings, as authored.
  int index = 0;
  engine::Ref<engine::SceneObject> obj;
};

/// Closes the gaps in a line of children. The order and the first slot are those in which they were authored.
class AutoSort : public engine::Component {
 public:
  static void Describe(engine::Fields<AutoSort>& fields);

  void Sort();

  int itemSize = 160;
  SortDirect direct = SortDirect::BottomToTop;

 private:
  void WhenCreated() override;
  void WhenEnabled() override { Sort(); }
  engine::Vector3 Direction() const;

  std::vector<SortItem> sorts;
  engine::Vector3 anchorPos;
};

/// Has its parent's AutoSort sort whenever this child comes or goes.
class UISortItem : public engine::Component {
 private:
  void WhenCreated() override { sort = Object().Parent()->Find<AutoSort>(); }
  void WhenEnabled() override { Sort(); }
  void WhenDisabled() override { Sort(); }
  void Sort() const;

  engine::Ref<AutoSort> sort;
};

}  // namespace tamber
