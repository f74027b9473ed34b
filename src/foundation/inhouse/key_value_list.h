#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/inhouse/text_form.h"

namespace tamber {

/// A small map that keeps its order, in two parallel lists. Lookups scan from the front and find the first of
/// equal keys. A missing key or position throws std::out_of_range and changes nothing.
template <class K, class V>
class KeyValueList {
 public:
  KeyValueList() = default;
  /// Shares two lists of equal length with the caller.
  KeyValueList(std::shared_ptr<std::vector<K>> keyListRef, std::shared_ptr<std::vector<V>> valListRef)
      : keyList(std::move(keyListRef)), valList(std::move(valListRef)) {}
  /// Equal keys become one pair with the last value.
  KeyValueList(const KeyValueList& otherKeyValueList) { Add(otherKeyValueList); }
  KeyValueList& operator=(const KeyValueList&) = delete;

  int Count() const { return static_cast<int>(valList->size()); }
  /// -1 when absent.
  int IndexOfKey(const K& key) const { return IndexIn(*keyList, key); }
  int IndexOfValue(const V& value) const { return IndexIn(*valList, value); }
  bool ContainsKey(const K& key) const { return IndexOfKey(key) >= 0; }
  bool ContainsValue(const V& value) const { return IndexOfValue(value) >= 0; }

  V operator[](const K& key) const { return valList->at(IndexOfPresent(key)); }
  bool TryGetValue(const K& key, V& value) const {
    const int index = IndexOfKey(key);
    value = index < 0 ? V() : valList->at(index);
    return index >= 0;
  }

  /// Replaces the key's value, or appends the pair.
  void Set(K key, V value) {
    const int index = IndexOfKey(key);
    if (index < 0) return Add(std::move(key), std::move(value));
    valList->at(index) = std::move(value);
  }

  /// Appends even when the key is present.
  void Add(K key, V value) {
    keyList->push_back(std::move(key));
    valList->push_back(std::move(value));
  }
  void Add(const KeyValueList& otherKeyValueList) { Add(otherKeyValueList, 0, otherKeyValueList.Count()); }
  /// Sets the other's pairs from `index` up to `lenght`, which is an end and not a count.
  void Add(const KeyValueList& otherKeyValueList, int index, int lenght) {
    if (otherKeyValueList.Count() == 0 || index >= lenght) return;
    otherKeyValueList.CheckRange(index, lenght - index);
    for (; index < lenght; ++index)
      Set((*otherKeyValueList.keyList)[index], (*otherKeyValueList.valList)[index]);
  }

  /// Throws std::invalid_argument for a key that is present.
  void Insert(int index, K key, V value) {
    if (ContainsKey(key)) throw std::invalid_argument("Cannot insert duplicate key.");
    CheckRange(index, 0);
    keyList->insert(keyList->begin() + index, std::move(key));
    valList->insert(valList->begin() + index, std::move(value));
  }
  void Insert(int index, std::pair<K, V> kvp) { Insert(index, std::move(kvp.first), std::move(kvp.second)); }

  void Remove(const K& key) { RemoveAt(IndexOfPresent(key)); }
  void RemoveAt(int index) { RemoveRange(index, 1); }
  void RemoveRange(int index, int count) {
    CheckRange(index, count);
    keyList->erase(keyList->begin() + index, keyList->begin() + index + count);
    valList->erase(valList->begin() + index, valList->begin() + index + count);
  }
  void Clear() {
    keyList->clear();
    valList->clear();
  }

  /// "[a:1, b:2]"
  std::string ToString() const {
    std::vector<std::string> pairs;
    for (int i = 0; i < Count(); ++i)
      pairs.push_back(TextForm(keyList->at(i)) + ':' + TextForm(valList->at(i)));
    return '[' + engine::Join(pairs, ", ") + ']';
  }

 private:
  template <class T>
  static int IndexIn(const std::vector<T>& list, const T& wanted) {
    const auto found = std::ranges::find(list, wanted);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
  }

  int IndexOfPresent(const K& key) const {
    const int index = IndexOfKey(key);
    if (index < 0) throw std::out_of_range("the key is not in the list");
    return index;
  }

  void CheckRange(int index, int count) const {
    const auto size = std::min(std::ssize(*keyList), std::ssize(*valList));
    if (index < 0 || count < 0 || count > size - index)
      throw std::out_of_range("the position is outside the list");
  }

  std::shared_ptr<std::vector<K>> keyList = std::make_shared<std::vector<K>>();
  std::shared_ptr<std::vector<V>> valList = std::make_shared<std::vector<V>>();
};

}  // namespace tamber
