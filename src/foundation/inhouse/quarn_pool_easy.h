#pragma once

#include <optional>
#include <vector>

#include "foundation/inhouse/quarn_log.h"

namespace tamber {

template <class T>
class IQuarnPoolCreat {
 public:
  virtual T CreatItem() = 0;

 protected:
  ~IQuarnPoolCreat() = default;
};

/// Hands out the item that came back last, or a new one from a factory that outlives the pool. It neither
/// resets items nor tracks those that are out.
template <class T>
class QuarnPoolEasy {
 public:
  explicit QuarnPoolEasy(IQuarnPoolCreat<T>* itemVal = nullptr) : item(itemVal) {}

  void SetPoolCreat(IQuarnPoolCreat<T>* itemVal) { item = itemVal; }
  void HideItem(T t) { list.push_back(std::move(t)); }

  /// Nothing when the pool is empty and has no factory.
  std::optional<T> ShowItem() {
    if (!list.empty()) {
      std::optional<T> last = std::move(list.back());
      list.pop_back();
      return last;
    }
    if (item) return item->CreatItem();
    QuarnLog::Error("QuarnPoolEasy must SetPoolCreat()");
    return std::nullopt;
  }

 private:
  std::vector<T> list;
  IQuarnPoolCreat<T>* item;
};

}  // namespace tamber
