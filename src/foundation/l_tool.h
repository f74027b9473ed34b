#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"

namespace tamber {

/// A table of any type that has a field list: a record, or as a rule a std::vector of rows. Wrap it in
/// std::optional to tell "not loaded" from "empty".
struct TableRef {
  template <class T>
  requires(!std::is_same_v<T, TableRef>) TableRef(T& table) : type(engine::TypeOf<T>()), value(&table) {}
  TableRef(const engine::Type& type, void* value) : type(type), value(value) {}

  const engine::Type& type;
  void* value;
};

/// The same for a table that is only read.
struct ConstTableRef {
  template <class T>
  ConstTableRef(const T& table) : type(engine::TypeOf<T>()), value(&table) {}

  const engine::Type& type;
  const void* value;
};

/// Reads and writes XML files, plain or coded. The coded form is the int32 5, two int32 of filler, and the
/// length-prefixed MD5Code of the text. A failed write leaves the old file whole, and a failed read the
/// result.
class LTool {
 public:
  /// Rewrites an existing file in the coded form, unless it has that already.
  static bool EncryptFile(const std::string& filePath);
  /// The text of a coded or plain file; empty when it is missing or cut short.
  static std::string DecryptFile(const std::string& filePath);

  static bool OpenSerializedInfo(const std::string& path, TableRef result);
  /// Refuses any text that holds "!DOCTYPE".
  static bool OpenSerializedInfoByContent(std::string_view content, TableRef result);
  static bool SerializeInfo(ConstTableRef info, const std::string& path, bool encrypt);

  /// In one step, without waiting for the disk, and only to a path that PathConfig allows.
  static bool WriteWhole(const std::string& path, std::string_view bytes, std::string& error);
  static bool IsCoded(std::string_view bytes);
  static std::string ToCodedForm(std::string_view text);
  /// The text in coded or plain bytes, any byte that is not UTF-8 kept for the reader to refuse. Throws
  /// engine::BinaryError when they are cut short.
  static std::string TextOf(std::string_view bytes);

  /// Null is a well-formed document that holds no table.
  enum class Parsed { Table, Null, Failed };
  /// `problem`, when given, receives why it failed, with the file and line.
  static Parsed Parse(std::string_view content, TableRef result, std::string_view source,
                      std::string* problem = nullptr);
  /// The same for a configuration table, whose rows must hold every field that is not optional. `warnings`,
  /// when given, receives what reads all the same but is worth saying, with the file and line.
  static Parsed ParseTable(std::string_view content, TableRef result, std::string_view source,
                           std::string* problem = nullptr, std::vector<std::string>* warnings = nullptr);
};

}  // namespace tamber
