/*
 * Draws rows of pictures: numbers, page dots, stars and level pips. UINumber and UIPositionPoint
 * grow their lists through ShowFirst and hide the surplus, UILevelStar only swaps sprites on a
 * fixed list, and UINodeHelper builds its rows from a template and places them with LayOutNodes.
 * UINodeHelper must be created before it is refreshed or cleared, since creation records the
 * parent's position from which both start.
 */
#include "ui/widgets/picture_rows.h"

#include <fmt/format.h>

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/log.h"
#include "ui/game_helper.h"
#include "ui/image_util.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(UINumber)
ENGINE_COMPONENT(UIPositionPoint)
ENGINE_COMPONENT(UILevelStar)
ENGINE_COMPONENT(UINodeHelper)

namespace {

enum class CopyScale { One, TheFirsts };

/// Shows the first `count`, copying the first picture when there are too few.
void ShowFirst(Pictures& pictures, int count, CopyScale scale) {
  // The list only grows: surplus pictures are hidden below and used again by a later, longer row.
  // With an empty list and a positive count, at(0) throws std::out_of_range.
  while (std::ssize(pictures) < count) {
    SceneObject& first = pictures.at(0)->Object();
    const Ref<SceneObject> copy = Instantiate(first, first.Parent());
    if (scale == CopyScale::One) copy->SetLocalScale(Vector3::kOne);
    pictures.push_back(copy->Find<Picture>());
  }
  for (int i = 0; i < std::ssize(pictures); ++i) pictures[i]->Object().SetActive(i < count);
}

void LayOutNodes(Pictures& nodes, int count, NodeType type, float gap) {
  if (nodes.empty()) return;
  // Capping at the row's length keeps ShowFirst from adding copies.
  count = std::min(count, int(nodes.size()));
  ShowFirst(nodes, count, CopyScale::One);
  const float step = nodes[0]->GetRect().Size().x + gap;
  // For five pips with three shown, the centred type gives middle 1 and places at -1, 0 and 1
  // steps. The other type gives middle 2 and places at -2, -1 and 0, so a pip keeps its slot
  // whatever the count.
  const int middle = (type == NodeType::居中两边增加 ? count : int(nodes.size())) / 2;
  for (int i = 0; i < count; ++i) {
    SceneObject& node = nodes[i]->Object();
    node.SetLocalScale(Vector3::kOne);
    node.SetLocalRotation(Quaternion::kIdentity);
    node.SetLocalPosition({step * float(i - middle), 0, 0});
  }
}

}  // namespace

void UINumber::Describe(Fields<UINumber>& fields) {
  fields.Add("m_listSprite", &UINumber::m_listSprite);
  fields.Add("m_anchor", &UINumber::m_anchor);
  fields.Add("m_stringName", &UINumber::m_stringName);
}

void UINumber::initAnichor() { m_anchor = {Clamp01(m_anchor.x), Clamp01(m_anchor.y)}; }

void UINumber::init(std::string_view number) {
  initAnichor();
  // Characters, not bytes, so that a multi-byte one takes a single picture.
  const int count = Utf8Length(number);
  ShowFirst(m_listSprite, count, CopyScale::One);
  // Two passes are needed: where the first picture goes depends on the total width, known only
  // once each has its sprite and native size.
  Vector2 total;
  for (int i = 0; i < count; ++i) {
    ImageUtil::SetSprite(m_listSprite[i], Replace(m_stringName, "{0}", Utf8Substring(number, i, 1)));
    m_listSprite[i]->SetNativeSize();
    const Vector2 size = m_listSprite[i]->NativeSize();
    total = {total.x + size.x, std::max(total.y, size.y)};
  }
  // Widths 20, 10 and 20 with anchor 0.5 start at -25 and put the centres at -15, 0 and 15.
  float x = -total.x * m_anchor.x;
  for (int i = 0; i < count; ++i) {
    const float width = m_listSprite[i]->NativeSize().x;
    m_listSprite[i]->Object().SetLocalPosition({x + width / 2, total.y * (0.5f - m_anchor.y), 0});
    x += width;
  }
}

void UIPositionPoint::Describe(Fields<UIPositionPoint>& fields) {
  fields.Add("m_listNode", &UIPositionPoint::m_listNode);
  fields.Add("m_nodeInterval", &UIPositionPoint::m_nodeInterval);
  fields.Add("m_spriteNodesEmpty", &UIPositionPoint::m_spriteNodesEmpty);
  fields.Add("m_spriteNodesFill", &UIPositionPoint::m_spriteNodesFill);
}

void UIPositionPoint::init(int index, int count) {
  if (m_listNode.empty()) return;
  ShowFirst(m_listNode, count, CopyScale::TheFirsts);
  for (int i = 0; i < count; ++i) {
    // An interval of 30 puts three dots at -30, 0 and 30, and two at -15 and 15.
    m_listNode[i]->Object().SetLocalPosition({m_nodeInterval * (float(i) - float(count - 1) / 2), 0, 0});
    // An index outside the row leaves every dot empty.
    m_listNode[i]->sprite = i == index ? m_spriteNodesFill : m_spriteNodesEmpty;
    Log::d(fmt::format("page dot {} of {}{}", i + 1, count, i == index ? ", the current one" : ""));
  }
}

void UILevelStar::Describe(Fields<UILevelStar>& fields) {
  fields.Add("m_listBlood", &UILevelStar::m_listBlood);
  fields.Add("m_stringBlood", &UILevelStar::m_stringBlood);
  fields.Add("m_stringEmpty", &UILevelStar::m_stringEmpty);
}

void UILevelStar::init(int var) {
  // With five pictures, 7 counts as 5 and -1 as 0.
  m_bloodNumber = Clamp(var, 0, GetBloodCount());
  for (int i = 0; i < GetBloodCount(); ++i) {
    GameHelper::SetSpriteCustom(m_listBlood[i], i < m_bloodNumber ? m_stringBlood : m_stringEmpty);
  }
}

void UINodeHelper::Describe(Fields<UINodeHelper>& fields) {
  fields.Add("Is_BG", &UINodeHelper::Is_BG);
  fields.Add("m_NodeImageName", &UINodeHelper::m_NodeImageName);
  fields.Add("m_NodeBGImageName", &UINodeHelper::m_NodeBGImageName);
  fields.Add("m_ImageSize", &UINodeHelper::m_ImageSize);
  fields.Add("m_ImageBGSize", &UINodeHelper::m_ImageBGSize);
  fields.Add("m_ImageDistance", &UINodeHelper::m_ImageDistance);
  fields.Add("m_ImageBGDistance", &UINodeHelper::m_ImageBGDistance);
  fields.Add("m_ImageFather", &UINodeHelper::m_ImageFather);
  fields.Add("objImageTemplate", &UINodeHelper::objImageTemplate);
  fields.Add("m_MaxCount", &UINodeHelper::m_MaxCount);
  fields.Add("m_NodeType", &UINodeHelper::m_NodeType);
  // Panels refresh their pips as they are created.
  fields.Order(-1);
}

void UINodeHelper::WhenCreated() {
  m_FatherPosBackUp = m_ImageFather->LocalPosition();
  Build();
}

void UINodeHelper::Create() {
  // Build replaces the pip list, so without this the old pictures would stay in the scene.
  Clear();
  Build();
  RefreshNode(m_MaxCount);
}

void UINodeHelper::Build() {
  if (Is_BG) m_ImageBGList = BuildRow(m_NodeBGImageName, m_ImageBGSize);
  LayOutNodes(m_ImageBGList, m_MaxCount, NodeType::居中两边增加, m_ImageBGDistance);
  // The pips are only made here; RefreshNode places them and decides how many show.
  m_ImageList = BuildRow(m_NodeImageName, m_ImageSize);
}

Pictures UINodeHelper::BuildRow(const SpritePtr& sprite, Vector2 size) const {
  Pictures row;
  for (int i = 0; i < m_MaxCount; ++i) {
    Picture& node = *row.emplace_back(Instantiate(objImageTemplate, m_ImageFather)->Find<Picture>());
    node.sprite = sprite;
    node.GetRect().SetSize(size);
  }
  return row;
}

void UINodeHelper::RefreshNode(int count) {
  if (m_NodeType == NodeType::居中两边增加) {
    // An even row has no middle pip and lies half a step to the left: four stand at -2 to 1 steps.
    // Moving the parent half a step right centres them, and starting from the saved x keeps
    // repeated calls from adding up.
    const float shift = count % 2 == 0 ? (m_ImageDistance + m_ImageSize.x) / 2 : 0;
    m_ImageFather->SetLocalPosition(m_ImageFather->LocalPosition().WithX(m_FatherPosBackUp.x + shift));
  }
  LayOutNodes(m_ImageList, count, m_NodeType, m_ImageDistance);
}

void UINodeHelper::Clear() {
  m_ImageFather->SetLocalPosition(m_FatherPosBackUp);
  for (Pictures* row : {&m_ImageBGList, &m_ImageList}) {
    // The lists are emptied before their objects go, so a later layout finds no destroyed pictures
    // in them.
    for (const Ref<Picture>& node : std::exchange(*row, {})) node->Object().DestroyNow();
  }
}

}  // namespace tamber
