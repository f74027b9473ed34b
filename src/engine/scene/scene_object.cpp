/*
 * Manages an object's place in the tree, its components, the searches and the messages, while
 * Lifecycle links, wakes and destroys. Create, SetActive and SetParent change the state first and
 * call Refresh last, so that callbacks see the finished change. The typed finds of the header come
 * down to FindFirst and FindEvery with a type test as filter. Searches walk the raw pointers, but
 * sending works on Refs gathered beforehand, because a handler may change the tree.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/scene/lifecycle.h"
#include "engine/scene/registry.h"

namespace engine {

namespace {

/// Depth first; stops when `visit` gives true.
template <class Visit>
bool VisitDown(const SceneObject& object, Search search, const Visit& visit) {
  // The starting object is visited whatever its state. Children are judged by their own switch,
  // not by the whole tree, so a search that starts in an inactive object still reaches what is
  // switched on below it.
  return visit(object) || std::ranges::any_of(object.ChildList(), [&](const SceneObject* child) {
           return (search == Search::IncludeInactive || child->IsActiveSelf()) &&
                  VisitDown(*child, search, visit);
         });
}

}  // namespace

SceneObject::SceneObject() = default;

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
  SceneObject& object = Lifecycle::NewDormantObject(std::move(name));
  Lifecycle::Link(object, parent.Get());
  Lifecycle::Refresh(object);
  return object;
}

void SceneObject::SetActive(bool active) {
  // Setting the value it already has does nothing, so no callbacks run for it.
  if (active != std::exchange(activeSelf, active)) Lifecycle::Refresh(*this);
}

void SceneObject::Destroy(float delay) { Lifecycle::DestroyLater(this, delay); }

void SceneObject::DestroyNow() { Lifecycle::Destroy(*this); }

void SceneObject::KeepAcrossScenes() {
  if (IsAlive()) Root()->keptAcrossScenes = true;
}

bool SceneObject::IsTemplate() const { return parent ? parent->IsTemplate() : dormant && !dying; }

Ref<SceneObject> SceneObject::Root() { return parent ? parent->Root() : this; }

void SceneObject::SetParent(Ref<SceneObject> newParent, Keep keep) {
  // A dormant root already has a null parent, yet giving it none must go on: Link and Refresh
  // bring it to life as a root, as they do in Create.
  if (dying || (newParent.Get() == parent && !dormant)) return;
  // A loop in the tree would make the recursive walks, such as Path and Root, endless. IsInside is
  // true for the object itself, so it cannot become its own parent either.
  if (newParent && newParent->IsInside(*this))
    return ReportFault(Path() + " cannot become its own descendant");

  // Read before Link, after which the pose would be composed from the new parent.
  const WorldPose before = World();
  Lifecycle::Link(*this, newParent.Get());
  if (keep == Keep::WorldPose) {
    SetPosition(before.position);
    SetRotation(before.rotation);
    const Vector3 parentScale = parent ? parent->WorldScale() : Vector3::kOne;
    Vector3 scale = localScale;
    for (int axis = 0; axis < 3; ++axis) {
      // A world scale of 6 under a parent scaled by 2 gives a local 3. Where the parent's scale is
      // 0 no local value can restore it, and the axis keeps the one it had.
      if (parentScale[axis] != 0) scale[axis] = before.scale[axis] / parentScale[axis];
    }
    SetLocalScale(scale);
  }
  Lifecycle::Refresh(*this);
}

Ref<SceneObject> SceneObject::Child(int index) const {
  return index >= 0 && index < ChildCount() ? children[index] : nullptr;
}

std::vector<Ref<SceneObject>> SceneObject::Children() const { return {children.begin(), children.end()}; }

Ref<SceneObject> SceneObject::FindChild(std::string_view path) const {
  const size_t slash = path.find('/');
  for (SceneObject* child : children) {
    // Siblings may share a name. If the first "a" has no "b", the path "a/b" is still looked for
    // in the next "a".
    if (child->name != path.substr(0, slash)) continue;
    if (slash == path.npos) return child;
    if (const auto found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Ref<SceneObject> SceneObject::FindDescendant(std::string_view path) const {
  // Breadth first, so the nearest match wins. The queue grows while it is walked, hence the index;
  // `object` refers to the scene object and not to a slot of the queue, so it outlasts a
  // reallocation.
  std::vector<const SceneObject*> queue{this};
  for (size_t i = 0; i < queue.size(); ++i) {
    const SceneObject& object = *queue[i];
    if (const auto found = object.FindChild(path)) return found;
    queue.insert(queue.end(), object.children.begin(), object.children.end());
  }
  return nullptr;
}

bool SceneObject::IsInside(const SceneObject& ancestor) const {
  return this == &ancestor || (parent && parent->IsInside(ancestor));
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = parent ? parent->children : Lifecycle::Roots();
  return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  // Inserting a dormant root below would list it among the live ones.
  if (dormant) return;
  auto& siblings = parent ? parent->children : Lifecycle::Roots();
  std::erase(siblings, this);
  // The index counts the siblings without this object: moving a to 1 in [a, b, c] leaves [b, c]
  // and then gives [b, a, c]. Clamping to the shortened list is what lets kLastSibling mean the
  // end.
  siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), this);
}

std::string SceneObject::Path() const { return parent ? parent->Path() + "/" + name : name; }

Ref<Component> SceneObject::Add(std::string_view typeName) {
  const ComponentClass* componentClass = FindComponentClass(typeName);
  if (!componentClass) {
    ReportFault("no component class is named " + std::string(typeName));
    return nullptr;
  }
  std::unique_ptr<Component> component = componentClass->make();
  const Ref<Component> added = component.get();
  Attach(std::move(component));
  return added;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  // Set before Refresh, whose callbacks may use the object. On an inactive object the component is
  // only stored here.
  component->object = this;
  Component& added = *components.emplace_back(std::move(component));
  if (activeInTree) Lifecycle::Refresh(added);
}

Ref<Entity> SceneObject::FindFirst(Filter filter, Reach reach, Search search) const {
  Component* found = nullptr;
  const auto look = [&](const SceneObject& object) {
    const auto match =
        std::ranges::find_if(object.components, [&](const auto& c) { return filter(c.get()); });
    if (match != object.components.end()) found = match->get();
    return found != nullptr;
  };

  if (reach == Reach::Down) {
    VisitDown(*this, search, look);
  } else if (!look(*this) && reach == Reach::Up) {
    for (const SceneObject* ancestor = parent; ancestor && !found; ancestor = ancestor->parent) {
      if (search == Search::IncludeInactive || ancestor->activeInTree) look(*ancestor);
    }
  }
  return found;
}

std::vector<Ref<Entity>> SceneObject::FindEvery(Filter filter, Reach reach, Search search) const {
  std::vector<Ref<Entity>> found;
  VisitDown(*this, search, [&](const SceneObject& object) {
    for (const auto& component : object.components) {
      if (filter(component.get())) found.push_back(component.get());
    }
    // True ends the walk, so Reach::Self stops after this object.
    return reach == Reach::Self;
  });
  return found;
}

bool SceneObject::Send(std::string_view message, const std::any& argument) {
  if (!activeInTree) return false;
  // std::any matches exact types only, so a literal is turned into the std::string that handlers
  // take. The second call no longer finds a const char* and goes on.
  if (const auto* literal = std::any_cast<const char*>(&argument))
    return Send(message, std::string(*literal));

  bool heard = false;
  for (const Ref<Component>& component : FindAll<Component>()) {
    // An earlier handler may have destroyed this component.
    if (!component) continue;
    // From the back, so that a class's own handler hides the one it inherits.
    const auto& handlers = component->GetType().messages;
    const auto handler =
        std::ranges::find(handlers.rbegin(), handlers.rend(), message, &MessageHandler::name);
    if (handler == handlers.rend()) continue;
    heard = true;
    GuardedCallback(*component, [&] { handler->call(RecordOf(*component), argument); });
  }
  return heard;
}

bool SceneObject::SendDown(std::string_view message, const std::any& argument) {
  // Listed before Send, so children that a handler adds do not get the message, and those it
  // destroys are skipped by the test on `child`.
  const std::vector<Ref<SceneObject>> below = Children();
  bool heard = Send(message, argument);
  for (const Ref<SceneObject>& child : below) heard |= child && child->SendDown(message, argument);
  return heard;
}

bool SceneObject::SendUp(std::string_view message, const std::any& argument) {
  const Ref<SceneObject> above = parent;
  const bool heard = Send(message, argument);
  // SendUp stands first so that `||` cannot skip it when this object has already heard. `above`
  // was taken before Send, since a handler may change the parent.
  return (above && above->SendUp(message, argument)) || heard;
}

}  // namespace engine
