#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/ref.h"
#include "engine/math/matrix.h"

namespace engine {

class Component;

enum class Layer { Default = 0, UI = 5, Ground = 8, Obstacle = 9, Item = 10, Hunter = 11, Showcase = 12 };
ENGINE_ENUM(Layer, Default, UI, Ground, Obstacle, Item, Hunter, Showcase)

using LayerMask = unsigned;
inline constexpr LayerMask kAllLayers = ~0u;
constexpr LayerMask MaskOf(Layer layer) { return 1u << static_cast<int>(layer); }

/// Whether a search also looks at inactive objects. The object that it starts from always counts.
enum class Search { ActiveOnly, IncludeInactive };
/// Which pose survives a change of parent.
enum class Keep { WorldPose, LocalPose };

/// A named node of the scene tree, with a pose and components. The scene owns it; Create or Instantiate makes
/// one. Its memory lasts to the end of the frame in which it is destroyed, so a callback may destroy its own
/// object and go on.
class SceneObject final : public Entity {
 public:
  /// Active, at its parent's origin.
  static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {});

  // Life. Switching runs the components' callbacks at once, down the tree.
  void SetActive(bool active);
  bool IsActiveSelf() const { return activeSelf; }
  bool IsActiveInTree() const { return activeInTree; }
  /// At the end of the frame, or of the one `delay` scaled seconds on. The earliest request wins.
  void Destroy(float delay = 0);
  void DestroyNow();
  /// For the whole tree that this object is in.
  void KeepAcrossScenes();
  /// Part of a loaded template, which never comes alive and exists to be copied.
  bool IsTemplate() const;

  // Tree.
  Ref<SceneObject> Parent() const { return parent; }
  Ref<SceneObject> Root();
  void SetParent(Ref<SceneObject> newParent, Keep keep = Keep::WorldPose);
  int ChildCount() const { return static_cast<int>(children.size()); }
  /// None when out of range.
  Ref<SceneObject> Child(int index) const;
  /// A snapshot, safe to walk while the tree changes.
  std::vector<Ref<SceneObject>> Children() const;
  /// A direct child by name, or a path "a/b"; active or not.
  Ref<SceneObject> FindChild(std::string_view path) const;
  /// The nearest descendant with that name or path, at any depth; active or not.
  Ref<SceneObject> FindDescendant(std::string_view path) const;
  /// True for the object itself too.
  bool IsInside(const SceneObject& ancestor) const;
  int SiblingIndex() const;
  /// Clamped; kLastSibling moves it to the end.
  void SetSiblingIndex(int index);
  static constexpr int kLastSibling = 1 << 30;
  /// "Root/child/this", for messages.
  std::string Path() const;

  // Pose.
  Vector3 LocalPosition() const { return localPosition; }
  Quaternion LocalRotation() const { return localRotation; }
  Vector3 LocalEuler() const { return localRotation.EulerAngles(); }
  Vector3 LocalScale() const { return localScale; }
  void SetLocalPosition(Vector3 position);
  void SetLocalRotation(const Quaternion& rotation);
  void SetLocalEuler(Vector3 angles) { SetLocalRotation(Quaternion::Euler(angles)); }
  void SetLocalScale(Vector3 scale);

  Vector3 Position() const { return ExactPosition().Rounded(); }
  Quaternion Rotation() const { return World().rotation; }
  Vector3 Euler() const { return Rotation().EulerAngles(); }
  /// The product of the scales up the tree; it ignores shear.
  Vector3 WorldScale() const { return World().scale; }
  void SetPosition(const WorldPoint& position);
  void SetRotation(const Quaternion& rotation);
  void SetEuler(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }
  Vector3 Forward() const { return Rotation() * Vector3::kForward; }
  Vector3 Right() const { return Rotation() * Vector3::kRight; }
  Vector3 Up() const { return Rotation() * Vector3::kUp; }

  void MoveInWorld(Vector3 offset) { SetPosition(ExactPosition() + offset); }
  /// Along the object's own axes, unscaled.
  void MoveAlongSelf(Vector3 offset) { MoveInWorld(Rotation() * offset); }
  void TurnInWorld(Vector3 angles) { SetRotation(Quaternion::Euler(angles) * Rotation()); }
  void TurnAboutSelf(Vector3 angles) { SetLocalRotation(localRotation * Quaternion::Euler(angles)); }
  void LookAt(Vector3 point, Vector3 up = Vector3::kUp);

  Vector3 PointToWorld(Vector3 local) const;
  Vector3 PointToLocal(const WorldPoint& world) const;
  Vector3 DirectionToWorld(Vector3 local) const { return Rotation() * local; }
  Vector3 DirectionToLocal(Vector3 world) const { return Rotation().Inverse() * world; }
  const WorldPoint& ExactPosition() const { return World().position; }
  /// Local to world, with `origin` taken as the world's origin: drawing passes the camera's position.
  Matrix4 WorldMatrix(const WorldPoint& origin = {}) const;

  // Components. T may be a base class or an interface.
  /// On a live, active object WhenCreated and WhenEnabled run before this returns.
  template <class T>
  Ref<T> Add() {
    auto component = std::make_unique<T>();
    const Ref<T> added = component.get();
    Attach(std::move(component));
    return added;
  }
  /// By registered name; a fault and none for an unknown one.
  Ref<Component> Add(std::string_view typeName);
  template <class T>
  Ref<T> Find() const {
    return FindFirst(Is<T>, Reach::Self, Search::IncludeInactive).template As<T>();
  }
  template <class T>
  Ref<T> FindOrAdd() {
    const Ref<T> found = Find<T>();
    return found ? found : Add<T>();
  }
  /// Depth first, starting with this object.
  template <class T>
  Ref<T> FindInChildren(Search search = Search::ActiveOnly) const {
    return FindFirst(Is<T>, Reach::Down, search).template As<T>();
  }
  template <class T>
  Ref<T> FindInParents(Search search = Search::IncludeInactive) const {
    return FindFirst(Is<T>, Reach::Up, search).template As<T>();
  }
  template <class T>
  std::vector<Ref<T>> FindAll() const {
    return Cast<T>(FindEvery(Is<T>, Reach::Self, Search::IncludeInactive));
  }
  template <class T>
  std::vector<Ref<T>> FindAllInChildren(Search search = Search::ActiveOnly) const {
    return Cast<T>(FindEvery(Is<T>, Reach::Down, search));
  }

  // Messages reach every component that lists a handler of that name, enabled or not, on an active object.
  // Each gives whether anyone listened. The argument's type must be the handler's; text is a std::string.
  bool Send(std::string_view message, const std::any& argument = {});
  bool SendDown(std::string_view message, const std::any& argument = {});
  bool SendUp(std::string_view message, const std::any& argument = {});

  /// For the engine's own walks, which must not change the tree meanwhile.
  const std::vector<SceneObject*>& ChildList() const { return children; }
  const std::vector<std::unique_ptr<Component>>& ComponentList() const { return components; }

  std::string name;
  std::string tag;
  Layer layer = Layer::Default;

  ~SceneObject() override;

 private:
  friend class Component;
  friend class Lifecycle;

  enum class Reach { Self, Down, Up };
  using Filter = bool (*)(const Component*);

  struct WorldPose {
    WorldPoint position;
    Quaternion rotation;
    Vector3 scale = Vector3::kOne;
    Vector3 axes[3];
  };

  template <class T>
  static bool Is(const Component* component) {
    return dynamic_cast<const T*>(component) != nullptr;
  }
  template <class T>
  static std::vector<Ref<T>> Cast(const std::vector<Ref<Entity>>& found) {
    std::vector<Ref<T>> result;
    for (const Ref<Entity>& entity : found) result.push_back(entity.As<T>());
    return result;
  }

  SceneObject();
  void Attach(std::unique_ptr<Component> component);
  Ref<Entity> FindFirst(Filter filter, Reach reach, Search search) const;
  std::vector<Ref<Entity>> FindEvery(Filter filter, Reach reach, Search search) const;
  const WorldPose& World() const {
    if (poseStale) ComposeWorld();
    return world;
  }
  void ComposeWorld() const;
  void InvalidatePose();

  SceneObject* parent = nullptr;
  std::vector<SceneObject*> children;
  std::vector<std::unique_ptr<Component>> components;
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::kOne;
  mutable WorldPose world;
  mutable bool poseStale = true;
  bool poseWatched = false;
  bool activeSelf = true;
  bool activeInTree = false;
  bool dying = false;
  bool keptAcrossScenes = false;
  /// A root that is a template or still being assembled; nothing under it is alive.
  bool dormant = false;
};

}  // namespace engine
