#pragma once

#include <utility>

#include "engine/core/type.h"
#include "engine/scene/scene.h"

namespace tamber {

/// One shared T, made on first use and again after Destroy.
template <class T>
class QuarnInstanceEasy {
 public:
  virtual ~QuarnInstanceEasy() = default;

  static T& instance() {
    if (!m_instance) {
      m_instance = new T();
      static_cast<QuarnInstanceEasy*>(m_instance)->OnInstance();
    }
    return *m_instance;
  }

  /// References to the instance end here.
  void Destroy() {
    OnDestroy();
    delete std::exchange(m_instance, nullptr);
  }

 protected:
  virtual void OnInstance() {}
  virtual void OnDestroy() {}

 private:
  static inline T* m_instance = nullptr;
};

/// One shared component: the first that was created, else one found in the scene, else a new one.
/// `QuarnInstanceMono<>` is a component that does nothing.
template <class T = void>
class QuarnInstanceMono : public engine::Component {
 public:
  /// Never none.
  static engine::Ref<T> instance() {
    if (m_instance) return m_instance;
    engine::Ref<T> found = engine::FindInScene<T>();
    if (!found) found = engine::SceneObject::Create(engine::PlainName(typeid(T)))->Add<T>();
    m_instance = found;
    static_cast<QuarnInstanceMono&>(*found).OnInstance();
    return found;
  }

  void DestroyMono() {
    if (m_instance) Object().Destroy();
  }

 protected:
  /// Runs twice for a component that `instance` had to create.
  virtual void OnInstance() {}
  /// Runs when the registered component is destroyed.
  virtual void OnDestroyMono() {}

  void WhenCreated() override {
    if (m_instance) return;
    m_instance = static_cast<T*>(this);
    OnInstance();
  }
  void WhenDestroyed() override {
    if (m_instance.GetId() == GetId()) OnDestroyMono();
  }

 private:
  static inline engine::Ref<T> m_instance;
};

template <>
class QuarnInstanceMono<void> : public engine::Component {};

}  // namespace tamber
