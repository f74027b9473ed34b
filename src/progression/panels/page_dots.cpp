/*
 * Draws a row of page dots by cloning the first child as often as needed and choosing one of three
 * sprites for each dot.
 */
#include "progression/panels/page_dots.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/containers.h"

namespace tamber {

ENGINE_COMPONENT(PageDots)

void PageDots::Describe(engine::Fields<PageDots>& fields) {
  fields.Add("m_NodeNormal", &PageDots::m_NodeNormal);
  fields.Add("m_NodeSelect", &PageDots::m_NodeSelect);
  fields.Add("m_NodeGot", &PageDots::m_NodeGot);
}

void PageDots::SetGap(float gap) {
  if (const engine::Ref<engine::Lineup> row = Object().Find<engine::Lineup>()) row->gap.x = gap;
}

// The object needs a first child to clone from. Dots past `count` are hidden and kept for reuse:
// with 5 children and a count of 3, the last two are switched off.
void PageDots::Show(int count, int selected, const std::function<bool(int)>& isMarked) {
  while (Object().ChildCount() < count) engine::Instantiate(Object().Child(0), Object());
  for (int page = 0; page < Object().ChildCount(); ++page) {
    engine::SceneObject& dot = *Object().Child(page);
    dot.SetActive(page < count);
    // Being selected wins over being marked. Hidden dots are asked about as well, so `isMarked`
    // must accept pages past `count`.
    dot.Find<engine::Picture>()->sprite = page == selected             ? m_NodeSelect
                                          : isMarked && isMarked(page) ? m_NodeGot
                                                                       : m_NodeNormal;
  }
}

}  // namespace tamber
