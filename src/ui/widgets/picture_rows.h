#pragma once

#include "engine/ui/picture.h"

namespace tamber {

using Pictures = std::vector<engine::Ref<engine::Picture>>;

/// A number drawn with a sprite for each character.
class UINumber : public engine::Component {
 public:
  static void Describe(engine::Fields<UINumber>& fields);

  void init(std::string_view number);
  /// Clamps the anchor.
  void initAnichor();

  /// The first is copied when more are needed.
  Pictures m_listSprite;
  /// The point of the number that lies at the object's origin.
  engine::Vector2 m_anchor{0.5f, 0.5f};
  /// The sprites' name, with "{0}" for the character.
  std::string m_stringName;
};

/// A centred row of page dots.
class UIPositionPoint : public engine::Component {
 public:
  static void Describe(engine::Fields<UIPositionPoint>& fields);

  void init(int index, int count);

  /// The first is copied when more are needed.
  Pictures m_listNode;
  float m_nodeInterval = 0;
  engine::SpritePtr m_spriteNodesEmpty, m_spriteNodesFill;
};

/// Stars or hearts, of which the first few are full.
class UILevelStar : public engine::Component {
 public:
  static void Describe(engine::Fields<UILevelStar>& fields);

  void init(int var);
  int GetBloodNumber() const { return m_bloodNumber; }
  int GetBloodCount() const { return int(m_listBlood.size()); }

  Pictures m_listBlood;
  engine::SpritePtr m_stringBlood, m_stringEmpty;

 private:
  int m_bloodNumber = 0;
};

/// A centred row that grows on both sides, or fixed slots that fill from the left.
enum class NodeType { 居中两边增加, 左对齐向右增加 };
ENGINE_ENUM(NodeType, 居中两边增加, 左对齐向右增加)

/// A row of level pips, over an optional row of empty ones.
class UINodeHelper : public engine::Component {
 public:
  static void Describe(engine::Fields<UINodeHelper>& fields);

  void RefreshNode(int count);
  /// Builds the rows anew and shows every pip.
  void Create();
  void Clear();

  bool Is_BG = false;
  engine::SpritePtr m_NodeImageName, m_NodeBGImageName;
  engine::Vector2 m_ImageSize, m_ImageBGSize;
  float m_ImageDistance = 0, m_ImageBGDistance = 0;
  engine::Ref<engine::SceneObject> m_ImageFather, objImageTemplate;
  int m_MaxCount = 0;
  NodeType m_NodeType = NodeType::居中两边增加;

 private:
  void WhenCreated() override;
  void Build();
  Pictures BuildRow(const engine::SpritePtr& sprite, engine::Vector2 size) const;

  Pictures m_ImageList, m_ImageBGList;
  engine::Vector3 m_FatherPosBackUp;
};

}  // namespace tamber
