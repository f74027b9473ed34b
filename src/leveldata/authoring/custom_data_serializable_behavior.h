#pragma once

#include "leveldata/record.h"

namespace tamber {

class DataSerializableBehavior;

/// What editing one class of record needs beyond the general tools. It holds no state.
class CustomDataSerializableBehavior {
 public:
  virtual ~CustomDataSerializableBehavior() = default;

  virtual void Init(DataSerializableBehavior&, IDataSerializable&) {}
  /// Each frame. It gives the record to keep, and sets `dirty` when that is to be stored.
  virtual RecordPointer Update(DataSerializableBehavior&, RecordPointer record, bool& /*dirty*/) {
    return record;
  }
  virtual void DrawInterface(DataSerializableBehavior&, IDataSerializable&) {}
  virtual void DrawAids(DataSerializableBehavior&, IDataSerializable&) {}
  virtual void DrawSelectedAids(DataSerializableBehavior&, IDataSerializable&) {}

  // Which parts of the object's pose the author may change.
  virtual bool UsePoseRotation() const { return false; }
  virtual bool UsePosePosition() const { return false; }
  virtual bool UsePoseScale() const { return false; }
};

/// The tools register their behaviours here, so level data need not know them.
class CustomDataSerializableBehaviorFactory {
 public:
  /// For records of class `T` and those derived from it.
  template <class T, class Behavior>
  static bool Register() {
    Makers().push_back(
        [](const IDataSerializable* record) -> std::unique_ptr<CustomDataSerializableBehavior> {
          return dynamic_cast<const T*>(record) ? std::make_unique<Behavior>() : nullptr;
        });
    return true;
  }

  /// Null when the record's class has none.
  static std::unique_ptr<CustomDataSerializableBehavior> GetCustomBehavior(const IDataSerializable* record) {
    for (const Maker make : Makers()) {
      if (auto behavior = make(record)) return behavior;
    }
    return nullptr;
  }

 private:
  using Maker = std::unique_ptr<CustomDataSerializableBehavior> (*)(const IDataSerializable*);

  static std::vector<Maker>& Makers() {
    static std::vector<Maker> makers;
    return makers;
  }
};

}  // namespace tamber
