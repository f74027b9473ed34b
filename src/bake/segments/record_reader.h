#pragma once

#include "engine/io/document.h"
#include "leveldata/record.h"

namespace tamber::bake {

using engine::Document;

/// Fills level records from authored maps of their stored fields.
class RecordReader {
 public:
  using Keys = std::span<const std::string_view>;

  explicit RecordReader(const Document& presets) : presets(presets) {}

  /// The map laid over the presets that it names in `use`, and those over the preset `base`, if there is one.
  Document Expand(const Document& node, std::string_view base = {}) const;
  /// `node` is a map, whose `kind` picks the class where the factory has several, or just that kind. The
  /// record's pose starts unturned and at scale 1. `otherKeys` are left to the caller.
  RecordPointer Make(const Document& node, const IDataSerializableFactory& factory,
                     Keys otherKeys = {}) const;
  void Fill(IDataSerializable& record, const Document& node, Keys otherKeys = {}) const;

 private:
  Document ExpandUses(const Document& node, int depth) const;
  void FillField(IDataSerializable& record, const RecordField& field, const Document& node) const;

  const Document& presets;
};

/// The elements of a list; a lone value stands for a list of one.
std::span<const Document> Each(const Document& node);

}  // namespace tamber::bake
