#pragma once

#include <string>

#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace tamber {

/// Rolls a number up from 0, a step a frame.
class NumAnimation : public engine::Component {
 public:
  static void Describe(engine::Fields<NumAnimation>& fields);
  static constexpr float m_AnimTime = 2.5f;

  void StartNumAnim(int total);

  engine::Ref<engine::Label> textNum;
  /// Steps in each second of `m_AnimTime`.
  int m_Frame = 50;

 private:
  void Step() override;

  int m_Speed = 1, cur_Num = 0, m_TotalNum = 0;
  bool Is_StartAnim = false;
};

/// A reward on the result screen. A tap tells what it is good for.
class ResultUIItem : public engine::Component {
 public:
  /// The values of `m_Type`.
  static constexpr int kPeaches = 1, kMelons = 2, kToyCards = 3;

  static void Describe(engine::Fields<ResultUIItem>& fields);

  void Refresh(int tipType, const std::string& iconName, int number);
  void OnItemClick();

  engine::Ref<engine::Picture> imgItem;
  engine::Ref<engine::Label> textNum;
  /// What a fixed counter counts.
  int m_Type = 0;
  int m_ItemTipUIType = 0;
};

/// A reward that floats up, fades and removes itself.
class ResultShowItem : public engine::Component {
 public:
  static void Describe(engine::Fields<ResultShowItem>& fields);

  void Show(const std::string& imageName, int count);

  engine::Ref<engine::Picture> itemIcon;
  engine::Ref<engine::Label> itemText;
};

}  // namespace tamber
