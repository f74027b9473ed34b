#pragma once

// Tools that change many objects of hand-made road pieces at once. Each works on what lies below its object.

#include "engine/animation/clip.h"
#include "engine/scene/component.h"

namespace tamber {

using FoundObjects = std::vector<engine::Ref<engine::SceneObject>>;

struct ChangeModelConfig {
  static void Describe(engine::Fields<ChangeModelConfig>& fields);

  std::string findName;
  /// The template of the new model.
  engine::Ref<engine::SceneObject> model;
  FoundObjects foundTrans;
};

/// Puts a new model beside each object of a name, with that object's place and behaviour settings.
class ChangeModelTool : public engine::Component {
 public:
  static void Describe(engine::Fields<ChangeModelTool>& fields);

  void DoFind();
  /// The old objects stay until DoDelete.
  void DoChangeModel();
  void DoDelete();

  /// The child of each piece that takes the new models.
  std::string rootName = "NewTree";
  std::vector<ChangeModelConfig> configs;

 private:
  void Replace(engine::SceneObject& old, const ChangeModelConfig& config) const;
};

struct ChangeNameConfig {
  static void Describe(engine::Fields<ChangeNameConfig>& fields);

  std::string findName, newName;
  FoundObjects foundTrans;
};

class ChangeNameTool : public engine::Component {
 public:
  static void Describe(engine::Fields<ChangeNameTool>& fields);

  void DoFind();
  void DoChangeName();

  std::vector<ChangeNameConfig> configs;
};

/// Gives each sea wave ("hailang a", "hailang b") that has no clips the first clip of its set.
class AddAnimation : public engine::Component {
 public:
  static void Describe(engine::Fields<AddAnimation>& fields);
  void Add() { AddBelow(Object()); }

  std::shared_ptr<engine::ClipSet> hailangA, hailangB;

 private:
  void AddBelow(engine::SceneObject& object) const;
};

}  // namespace tamber
