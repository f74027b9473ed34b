/*
 * Turns a tree of DataObject nodes into bytes and back. The writer gathers the node bytes and a
 * table of distinct strings side by side, then puts version and table in front, because node bytes
 * refer to strings by their index. The reader takes the version first, since that decides how wide
 * type codes are and whether strings stand in a table or inline, and then descends from the root.
 * The nodes and most arrays it fills come from DataSerializerPool, so a tree that was read must be
 * used before the pool is returned.
 */
#include "leveldata/data_object.h"

#include <fmt/core.h>

#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/io/binary.h"
#include "leveldata/data_serializer_pool.h"
#include "leveldata/record.h"

namespace tamber {
namespace {

// An index into the table is stored in 16 signed bits, which end at 32767, so a table within this
// limit fits.
constexpr size_t kMaxTableStrings = 10000;

/// Writes the objects first and numbers each string as it meets it, which gives the table its depth-first
/// order.
class TreeWriter {
 public:
  // The root goes first because the table is complete only after the whole tree has been visited.
  // The table holds views of the tree's own strings, so the tree must stay unchanged until this
  // returns.
  std::string Write(const DataObject& root) {
    Put(&root);
    if (table.size() > kMaxTableStrings) {
      engine::LogError(fmt::format("TOO MANY KEYS!!!! {}", table.size()));
      return {};
    }
    engine::BinaryWriter stream;
    stream.Int(DataObject::VERSION);
    stream.Int(static_cast<int32_t>(table.size()));
    for (const std::string_view text : table) stream.Text(text);
    stream.Bytes(objects.bytes);
    return std::move(stream.bytes);
  }

 private:
  // try_emplace leaves a known string at its old index. For the keys "a", "b", "a" the results are
  // 0, 1, 0, and the table holds two strings.
  int16_t AddKey(std::string_view text) {
    const auto [entry, isNew] = indices.try_emplace(text, table.size());
    if (isNew) table.push_back(text);
    return static_cast<int16_t>(entry->second);
  }

  void PutCode(DataType code) { objects.Write(static_cast<int16_t>(code)); }
  void Put(int32_t value) { objects.Int(value); }
  void Put(float value) { objects.Float(value); }
  void Put(const std::string& text) { objects.Write(AddKey(text)); }
  template <class T>
  void Put(const std::vector<T>& values) {
    // An array of rows comes through here twice: the count of rows, then for each row its own
    // count and its objects.
    objects.Int(static_cast<int32_t>(values.size()));
    for (const T& value : values) Put(value);
  }
  void Put(const DataObject* node) {
    if (!node) throw LevelDataError("An array of level data cannot hold a null object");
    objects.Write(static_cast<int16_t>(node->type));
    for (const DataObject::DataValue& entry : node->data) {
      std::visit([&](const auto& value) { PutEntry(entry, value); }, entry.value);
    }
    PutCode(DataType::EndOfObject);
  }

  template <class Value>
  void PutEntry(const DataObject::DataValue& entry, const Value& value) {
    // The three commonest-looking integers are folded into the code itself: a zero takes a
    // two-byte code and a two-byte key index, where 7 takes four bytes more.
    const auto putHead = [&](DataType code) {
      PutCode(code);
      Put(entry.key);
    };
    if constexpr (std::is_same_v<Value, int32_t>) {
      if (value == 0) return putHead(DataType::Int_Zero);
      if (value == 1) return putHead(DataType::Int_One);
      if (value == -1) return putHead(DataType::Int_MinusOne);
    } else if constexpr (!std::is_same_v<Value, float>) {
      // The key of an entry that is left out still takes its place in the table.
      if (!value) return void(AddKey(entry.key));
    }
    putHead(entry.Type());
    // Integers, floats and node pointers are scalars and go out as they are; text and arrays sit
    // in an optional or a shared pointer, already known not to be null, and are unwrapped.
    if constexpr (std::is_scalar_v<Value>) {
      Put(value);
    } else {
      Put(*value);
    }
  }

  engine::BinaryWriter objects;
  std::vector<std::string_view> table;
  std::unordered_map<std::string_view, size_t> indices;
};

/// Reads both layouts. Nothing in the bytes is trusted: the memory and the time that a read takes stay in
/// proportion to their length.
class TreeReader {
 public:
  // For 1000 bytes of input the budget is 1048576 + 64000 = 1112576 characters.
  explicit TreeReader(std::string_view bytes)
      : stream(bytes), textBudget(kFreeText + bytes.size() * kTextPerByte) {}

  const DataObject* Read() {
    currentVersion = stream.Int();
    if (currentVersion > DataObject::VERSION) return nullptr;
    if (HasTable()) {
      // Each string takes at least one byte for its length, so the table can't have more strings
      // than there are bytes left.
      table.resize(Count(1));
      for (std::string_view& text : table) text = InlineText();
    }
    return Object();
  }

 private:
  static constexpr int kMaxDepth = 64;
  static constexpr size_t kMaxEntries = 2 * kMaxTableStrings;
  /// A two-byte reference can stand for a string of any length, so the text that they add up to is limited.
  static constexpr size_t kFreeText = 1 << 20, kTextPerByte = 64;
  /// A type id and an end code.
  static constexpr size_t kSmallestObject = 4;

  bool HasTable() const { return currentVersion >= DataObject::VERSION_USE_STRING_TABLE; }
  int32_t Code() {
    return currentVersion >= DataObject::VERSION_USE_SHORT_DATA_TYPE ? stream.Read<int16_t>() : stream.Int();
  }
  std::string_view InlineText() { return stream.Bytes(stream.VarInt()); }

  size_t Count(size_t smallestElement) {
    const int32_t count = stream.Int();
    // Dividing what remains avoids a product that could overflow. With 19 bytes left and elements
    // of at least 4 bytes, 19 / 4 gives 4, so a count of 5 is refused before any memory is taken
    // for it.
    if (count < 0 || static_cast<size_t>(count) > stream.Remaining() / smallestElement) {
      throw LevelDataError(fmt::format("Level data cannot hold {} elements here", count));
    }
    return count;
  }

  /// A view into the bytes being read.
  std::string_view Text() {
    // Inline text uses up its own length in the stream, so it needs no budget.
    if (!HasTable()) return InlineText();
    const int index = stream.Read<int16_t>();
    if (index < 0 || index >= std::ssize(table)) {
      throw LevelDataError(fmt::format("Level data has no string {}", index));
    }
    // The comparison comes before the subtraction, because textBudget is unsigned and would wrap
    // round to a huge number.
    if (table[index].size() > textBudget) throw LevelDataError("Level data repeats too much text");
    textBudget -= table[index].size();
    return table[index];
  }

  const DataObject* Object() {
    ++depth;
    if (depth > kMaxDepth) throw LevelDataError("Level data is nested too deeply");
    // The reference stays in use while nested objects are taken, so the pool must not move a node
    // it has handed out.
    DataObject& node = DataSerializerPool::GetDataObject();
    node.type = Code();
    // What AddValue does, without a search through the entries before: that would take time in proportion to
    // the square of their number.
    std::unordered_set<std::string_view> keys;
    for (DataType code; (code = static_cast<DataType>(Code())) != DataType::EndOfObject;) {
      const bool known = (code >= DataType::Int && code <= DataType::ObjectArray2) ||
                         (code >= DataType::Int_Zero && code <= DataType::Int_MinusOne);
      // Only the code itself has been consumed here; no key or value is read for it, and reading
      // goes on with the next code.
      if (!known) continue;
      if (node.data.size() == kMaxEntries)
        throw LevelDataError("An object of level data has too many entries");
      // The key stands before the value in the stream, so it must be read first. This view points
      // into the input and not into entry, which is why it can stay in the set after entry has
      // been moved away.
      const std::string_view key = Text();
      DataObject::DataValue entry{std::string(key), Value(code, key)};
      // Damaged bytes may repeat one key thousands of times; the first says what is wrong.
      if (!keys.insert(key).second && !toldDuplicate) {
        engine::LogError("Duplicated key: " + entry.key);
        toldDuplicate = true;
      }
      node.data.push_back(std::move(entry));
    }
    --depth;
    return &node;
  }

  decltype(DataObject::DataValue::value) Value(DataType code, std::string_view key) {
    switch (code) {
      case DataType::Int_Zero:
        return 0;
      case DataType::Int_One:
        return 1;
      case DataType::Int_MinusOne:
        return -1;
      case DataType::Int:
        return stream.Int();
      case DataType::Float:
        return stream.Float();
      case DataType::String:
        return DataObject::Text(std::string(Text()));
      case DataType::Object:
        return Object();
      case DataType::IntArray:
        return Fill(DataSerializerPool::GetIntArray(Count(4)), [&] { return stream.Int(); });
      case DataType::FloatArray:
        return Fill(DataSerializerPool::GetFloatArray(Count(4)), [&] { return stream.Float(); });
      case DataType::StringArray:
        return Fill(DataSerializerPool::GetStringArray(Count(1)), [&] { return std::string(Text()); });
      // Under that key, a stored row of three objects becomes an ObjectArray2 with one row of
      // three, so it has to be fetched with GetDataObjectArray2.
      case DataType::ObjectArray:
        // Pieces from before there were forks keep their one track as a plain array.
        if (key == "chunks") return std::make_shared<std::vector<DataObject::Row>>(1, *Row());
        return Row();
      // Object() lets only known codes through, so what arrives here is ObjectArray2. Each row
      // begins with its own four-byte count, hence Count(4).
      default:
        return Fill(std::make_shared<std::vector<DataObject::Row>>(Count(4)), [&] { return *Row(); });
    }
  }

  DataObject::Array<const DataObject*> Row() {
    return Fill(DataSerializerPool::GetDataObjectArray(Count(kSmallestObject)), [&] { return Object(); });
  }

  template <class T, class ReadOne>
  static DataObject::Array<T> Fill(DataObject::Array<T> array, ReadOne readOne) {
    // Overwrites elements and adds none, so the array must already have its final length.
    for (T& element : *array) element = readOne();
    return array;
  }

  engine::BinaryReader stream;
  std::vector<std::string_view> table;
  size_t textBudget;
  int32_t currentVersion = 0;
  int depth = 0;
  bool toldDuplicate = false;
};

}  // namespace

std::string DataObject::ToBytes(const DataObject& root) { return TreeWriter().Write(root); }

const DataObject* DataObject::FromBytes(std::string_view bytes) {
  try {
    return TreeReader(bytes).Read();
  } catch (const engine::BinaryError& error) {
    // Only running out of bytes is translated; a LevelDataError from the reader passes through
    // unchanged.
    throw LevelDataError(fmt::format("Level data is cut short: {}", error.what()));
  }
}

const DataObject::DataValue* DataObject::FindValue(std::string_view key) const {
  for (const DataValue& entry : data) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

void DataObject::AddValue(DataValue value) {
  if (FindValue(value.key)) engine::LogError("Duplicated key: " + value.key);
  data.push_back(std::move(value));
}

// Clearing keeps the vector's capacity, so a node that is used again needn't allocate for the same
// number of entries.
void DataObject::Clear() {
  type = 0;
  data.clear();
}

}  // namespace tamber
