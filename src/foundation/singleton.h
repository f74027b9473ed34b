#pragma once

#include <stdexcept>

// The game's two kinds of single-instance manager.
//
// A component declares `static inline engine::Ref<Shop> instance;` and sets it in WhenCreated. It reads as
// none before that and again once the object is destroyed.
//
// A plain class derives from Singleton.

namespace tamber {

/// `class ItemManager : public Singleton<ItemManager>` is made by the first `ItemManager::getInstance()` and
/// is never destroyed, so it is safe to reach at any time. Set-up that may come back to getInstance, as
/// loading often does, belongs in a public WhenMade and not in the constructor.
template <class T>
class Singleton {
 public:
  static T& getInstance() {
    if (!made) Make();
    return *made;
  }
  static T& Instance() { return getInstance(); }

  void WhenMade() {}

  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static void Make() {
    if (making) throw std::logic_error("a singleton was asked for by its own constructor");
    struct Making {
      Making() { making = true; }
      ~Making() { making = false; }
    } guard;
    made = new T();
    made->WhenMade();
  }

  static inline T* made = nullptr;
  static inline bool making = false;
};

}  // namespace tamber
