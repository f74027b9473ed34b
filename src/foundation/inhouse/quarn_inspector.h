/*
 * Defines small notes, such as labels and buttons, and writes them onto a field as named marks.
 * Each concrete note hands its kind to the common base and has its own MarkOn, and Inspect calls
 * these for the notes it is given. Nothing here acts on the marks.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/core/type.h"

// Notes on a field for whoever edits it. They carry data only:
//
//     Inspect(fields.Add("speed", &Mill::speed), QuarnInspectorLabel("速度"));

namespace tamber {

// The note classes below each fix their own value in the constructor; none of them uses NONE.
enum class QuarnInspectorType { NONE, LABEL, TAG, BUTTON, HIDE, BOX_START, BOX_END };

// It has no virtual functions and no MarkOn, so Inspect needs the concrete type of a note, and a
// note must not be deleted through a pointer to this base.
class QuarnInspector {
 public:
  explicit QuarnInspector(QuarnInspectorType inspectorTypeVal) : m_inspectorType(inspectorTypeVal) {}

  QuarnInspectorType inspectorType() const { return m_inspectorType; }

  int index = 0;

 private:
  QuarnInspectorType m_inspectorType;
};

class QuarnInspectorLabel : public QuarnInspector {
 public:
  explicit QuarnInspectorLabel(std::string labelVal)
      : QuarnInspector(QuarnInspectorType::LABEL), m_label(std::move(labelVal)) {}

  const std::string& label() const { return m_label; }
  void MarkOn(engine::Field& field) const { field.Mark("label", m_label); }

 private:
  std::string m_label;
};

class QuarnInspectorTag : public QuarnInspector {
 public:
  explicit QuarnInspectorTag(std::string tagValue)
      : QuarnInspector(QuarnInspectorType::TAG), m_tag(std::move(tagValue)) {}

  const std::string& tag() const { return m_tag; }
  void MarkOn(engine::Field& field) const { field.Mark("tag", m_tag); }

 private:
  std::string m_tag;
};

/// `method` is a message of the field's class.
class QuarnInspectorButton : public QuarnInspector {
 public:
  QuarnInspectorButton(std::string labelValue, std::string methodValue)
      : QuarnInspector(QuarnInspectorType::BUTTON),
        m_label(std::move(labelValue)),
        m_method(std::move(methodValue)) {}

  const std::string& label() const { return m_label; }
  const std::string& method() const { return m_method; }
  // The method is part of the mark's name, so that one field can carry several buttons under
  // different names. A button for "GetQueue" makes the mark "button:GetQueue", with the label as
  // its text.
  void MarkOn(engine::Field& field) const { field.Mark("button:" + m_method, m_label); }

  bool isRefresh = false;

 private:
  std::string m_label;
  std::string m_method;
};

class QuarnInspectorHide : public QuarnInspector {
 public:
  QuarnInspectorHide() : QuarnInspector(QuarnInspectorType::HIDE) {}

  // The mark has no text; its presence is the whole message.
  void MarkOn(engine::Field& field) const { field.Mark("hide"); }
};

class QuarnInspectorBoxStart : public QuarnInspector {
 public:
  explicit QuarnInspectorBoxStart(bool isFirstVal)
      : QuarnInspector(QuarnInspectorType::BOX_START), m_isFirst(isFirstVal) {}

  bool isFirst() const { return m_isFirst; }
  void MarkOn(engine::Field& field) const { field.Mark("boxStart", m_isFirst ? "first" : ""); }

 private:
  bool m_isFirst;
};

class QuarnInspectorBoxEnd : public QuarnInspector {
 public:
  QuarnInspectorBoxEnd() : QuarnInspector(QuarnInspectorType::BOX_END) {}

  void MarkOn(engine::Field& field) const { field.Mark("boxEnd"); }
};

// The fold runs from left to right, so marks are added in the order of the arguments; without
// notes it does nothing. A type of note needs only a const MarkOn that takes the field.
void Inspect(engine::Field& field, const auto&... attributes) { (attributes.MarkOn(field), ...); }

}  // namespace tamber
