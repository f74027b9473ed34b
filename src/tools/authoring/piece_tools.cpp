/*
 * Changes many objects below a component's own object in one go: swaps their models, renames them
 * or gives them an animation. The first two work in steps that share the foundTrans list of each
 * config. DoFind fills the lists, and the change and delete steps go through whatever the last
 * search left there. The old objects must still exist when models are changed, because pose, box
 * and behaviour settings are read from them, so DoDelete comes last.
 */
#include "tools/authoring/piece_tools.h"

#include "engine/animation/clip_player.h"
#include "engine/io/text.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "obstacles/creatures/animals.h"
#include "obstacles/creatures/rolling_things.h"
#include "obstacles/creatures/vehicles.h"
#include "obstacles/hazards/monkey_jump.h"

namespace tamber {

using engine::Ref;
using engine::SceneObject;

ENGINE_COMPONENT(ChangeModelTool)
ENGINE_COMPONENT(ChangeNameTool)
ENGINE_COMPONENT(AddAnimation)

namespace {

using Accepts = bool (*)(const SceneObject&);

/// A model's inner node is often named like the model, and must not count twice.
bool IsOutermost(const SceneObject& object) { return object.Parent()->name != object.name; }

// For "gunshi" the behaviour component tells the real object from an inner node; other names go by
// the parent's name.
bool IsModelToChange(const SceneObject& object) {
  return object.name == "gunshi" ? bool(object.Find<GunMuControll>()) : IsOutermost(object);
}

// Searches depth first and goes on below a match too. `direct` holds just for the children of the
// search root, which are accepted by name alone; the recursion passes false, so deeper ones must
// also satisfy `accepts`.
void FindBelow(const SceneObject& parent, const std::string& name, Accepts accepts, bool direct,
               FoundObjects& found) {
  for (SceneObject* child : parent.ChildList()) {
    if (child->name == name && (direct || accepts(*child))) found.push_back(child);
    FindBelow(*child, name, accepts, false, found);
  }
}

template <class Config>
void FindAll(const SceneObject& root, std::vector<Config>& configs, Accepts accepts) {
  for (Config& config : configs) {
    // Without this a second search would list the same objects twice.
    config.foundTrans.clear();
    FindBelow(root, config.findName, accepts, true, config.foundTrans);
  }
}

// Starts at the parent, so the object itself is not considered. Null, with an error logged, when
// no ancestor fits.
Ref<SceneObject> AncestorStartingWith(const SceneObject& object, const std::string& prefix) {
  Ref<SceneObject> above = object.Parent();
  while (above && !above->name.starts_with(prefix)) above = above->Parent();
  if (!above) engine::LogError("没找到" + prefix + "!");
  return above;
}

void CopyBox(const SceneObject& from, SceneObject& to) {
  const Ref<engine::BoxCollider> box = from.Find<engine::BoxCollider>();
  if (!box) return engine::LogError(from.name + "碰撞盒没找到！");
  // A box that the new model already has is overwritten instead of getting a second one beside it.
  const Ref<engine::BoxCollider> copy = to.FindOrAdd<engine::BoxCollider>();
  copy->SetTrigger(box->IsTrigger());
  copy->SetCenter(box->Center());
  copy->SetSize(box->Size());
}

/// Copies those members and the box beside them. False when there is nothing to copy from.
template <class T, class... Members>
bool CopySettings(Ref<T> from, Ref<T> to, Members... members) {
  if (!from) return false;
  // Still true, because the result tells whether the old object had a T. CopyBehavior then stops
  // at this kind instead of trying the rest.
  if (!to) {
    engine::LogError("the new model of " + from->Object().Path() + " has no " + engine::PlainName(typeid(T)));
    return true;
  }
  (((*to).*members = (*from).*members), ...);
  CopyBox(from->Object(), to->Object());
  return true;
}

// Adds the two members that these behaviours have in common, so callers name just the extra ones.
// It looks on the two objects themselves, not on their children.
template <class T, class... Members>
bool CopyRoamer(const SceneObject& old, const SceneObject& made, Members... members) {
  return CopySettings(old.Find<T>(), made.Find<T>(), &T::distance, &T::speed, members...);
}

template <class T>
void Drop(const SceneObject& object) {
  if (const Ref<T> component = object.Find<T>()) component->RemoveNow();
}

// The first behaviour found on the old object decides, and the later ones are not looked at.
void CopyBehavior(const SceneObject& old, const SceneObject& made, const std::string& findName) {
  // The mole's template can walk or be kicked, and keeps only what the old one did.
  const bool isMole = findName == "DishuWalk";
  if (CopyRoamer<MonkeyWalkControl>(old, made, &MonkeyWalkControl::inScreen)) {
    if (isMole) Drop<SongshukickCtrol>(made);
  } else if (CopyRoamer<SongshukickCtrol>(old, made, &SongshukickCtrol::isRoll)) {
    if (isMole) Drop<MonkeyWalkControl>(made);
  } else if (isMole || CopyRoamer<MoveObstacleCtrol>(old, made) || CopyRoamer<TigerControl>(old, made) ||
             CopyRoamer<TigerControl1>(old, made) ||
             CopyRoamer<GunMuControll>(old, made, &GunMuControll::animName)) {
    // A mole gets here when its old object had neither behaviour; nothing is copied then, and the
    // template keeps both. For the others the settings were copied in the condition itself.
    return;
  } else if (CopySettings(old.FindInChildren<MonkeyJump>(), made.FindInChildren<MonkeyJump>(),
                          &MonkeyJump::forwardSpeed, &MonkeyJump::gravity, &MonkeyJump::upSpeed,
                          &MonkeyJump::action)) {
    // The result is ignored because a MonkeyJump may come without a StartMonkeyJump.
    CopySettings(old.FindInChildren<StartMonkeyJump>(), made.FindInChildren<StartMonkeyJump>(),
                 &StartMonkeyJump::gravity, &StartMonkeyJump::upSpeed);
  }
}

}  // namespace

void ChangeModelConfig::Describe(engine::Fields<ChangeModelConfig>& fields) {
  fields.Add("findName", &ChangeModelConfig::findName);
  fields.Add("model", &ChangeModelConfig::model);
}

void ChangeModelTool::Describe(engine::Fields<ChangeModelTool>& fields) {
  fields.Add("rootName", &ChangeModelTool::rootName);
  fields.Add("configs", &ChangeModelTool::configs);
}

void ChangeModelTool::DoFind() { FindAll(Object(), configs, IsModelToChange); }

void ChangeModelTool::DoChangeModel() {
  for (const ChangeModelConfig& config : configs) {
    for (const Ref<SceneObject>& old : config.foundTrans) {
      if (old) Replace(*old, config);
    }
  }
}

void ChangeModelTool::Replace(SceneObject& old, const ChangeModelConfig& config) const {
  Ref<SceneObject> piece = AncestorStartingWith(old, "Road_");
  if (!piece) piece = AncestorStartingWith(old, "GUIDE_");
  // An object outside any piece gets no new model.
  if (!piece) return;
  const Ref<SceneObject> container =
      piece->FindChild(rootName) ? piece->FindChild(rootName) : SceneObject::Create(rootName, piece);

  // The copy starts under the old object's parent because the local position, rotation and scale
  // read below are relative to that parent. It moves to the container after they are set.
  const Ref<SceneObject> made = engine::Instantiate(config.model, old.Parent());
  made->SetLocalPosition(old.LocalPosition());
  made->SetLocalRotation(old.LocalRotation());
  made->SetLocalScale(old.LocalScale());
  made->SetParent(container);
  // The `engine::` is needed: inside this member function a plain Replace would name the member.
  made->name = engine::Replace(made->name, "(Clone)", "");
  CopyBehavior(old, *made, config.findName);
}

// Destroys what DoFind listed without checking that a new model was made for it.
void ChangeModelTool::DoDelete() {
  for (const ChangeModelConfig& config : configs) {
    for (const Ref<SceneObject>& old : config.foundTrans) {
      if (old) old->DestroyNow();
    }
  }
}

void ChangeNameConfig::Describe(engine::Fields<ChangeNameConfig>& fields) {
  fields.Add("findName", &ChangeNameConfig::findName);
  fields.Add("newName", &ChangeNameConfig::newName);
}

void ChangeNameTool::Describe(engine::Fields<ChangeNameTool>& fields) {
  fields.Add("configs", &ChangeNameTool::configs);
}

void ChangeNameTool::DoFind() { FindAll(Object(), configs, IsOutermost); }

// The lists were filled before any name changed, so configs do not chain: with a to b and b to c,
// an object that was found as a ends as b.
void ChangeNameTool::DoChangeName() {
  for (const ChangeNameConfig& config : configs) {
    for (const Ref<SceneObject>& found : config.foundTrans) {
      if (found) found->name = config.newName;
    }
  }
}

void AddAnimation::Describe(engine::Fields<AddAnimation>& fields) {
  fields.Add("hailangA", &AddAnimation::hailangA);
  fields.Add("hailangB", &AddAnimation::hailangB);
}

// Goes through the object itself and then all below it. A wave that already has a ClipPlayer keeps
// it, so adding twice changes nothing more.
void AddAnimation::AddBelow(SceneObject& object) const {
  const auto set = object.name == "hailang a" ? hailangA : object.name == "hailang b" ? hailangB : nullptr;
  if (set && !set->clips.empty() && !object.Find<engine::ClipPlayer>()) {
    engine::ClipPlayer& player = *object.Add<engine::ClipPlayer>();
    // The player refers to its default clip by name, and the name comes from what AddClip returns.
    player.defaultClip = player.AddClip(set->clips.front()).name;
  }
  for (const Ref<SceneObject>& child : object.Children()) AddBelow(*child);
}

}  // namespace tamber
