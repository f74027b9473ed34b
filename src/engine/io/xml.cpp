/*
 * Turns XML text into values and back, walking a pugixml tree and a Type's field list side by
 * side. ReadXml parses with Reader::Root, fills a freshly made value through ReadElement, checks
 * the encoding and then copies the result to the caller, so a failure on the way leaves the
 * caller's value alone. WriteXml builds a tree through WriteElement and WriteField, which call
 * each other, and saves it as text. Both directions ask Placement where a field belongs, which
 * keeps the names they use in step. Problems in the text end in Reader::Fail, which throws an
 * XmlError with the line.
 */
#include "engine/io/xml.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "engine/io/text.h"

namespace engine {
namespace {

using Kind = Type::Kind;

// A type with a parser is held as text, in an attribute or an element. What is not plain is
// handled below as a list or a record.
bool IsPlain(const Type& type) { return type.parse != nullptr; }

// Strips optionals from the type alone. The value's pointer has to go through Filled or Present to
// match, or it would still point at the optional.
const Type& Unwrapped(const Type& type) {
  return type.kind == Kind::Optional ? Unwrapped(type.element()) : type;
}

/// The name of an element that no field names: a root or a list's item.
std::string NameOf(const Type& type) {
  switch (type.kind) {
    case Kind::Bool:
      return "boolean";
    case Kind::Integer:
      return "int";
    case Kind::Real:
      return "float";
    case Kind::String:
      return "string";
    case Kind::Optional:
      return NameOf(type.element());
    case Kind::List: {
      const std::string item = NameOf(type.element());
      // "int" gives "ArrayOfInt", and a list of such lists gives "ArrayOfArrayOfInt".
      return "ArrayOf" + ToUpper(item.substr(0, 1)) + item.substr(1);
    }
    default:
      return type.name;
  }
}

std::string RootName(const Type& type, const XmlOptions& options) {
  return options.root.empty() ? NameOf(type) : std::string(options.root);
}

/// Where a field stands in its record's element.
struct Placement {
  enum class Form { None, Attribute, Element, InlineItems };

  // The tests run by precedence: a skipped, reference or asset field has no place at all, the
  // attribute mark counts for plain types alone and the inline mark for lists alone. A mark on a
  // type it does not fit is passed over, and the field stays an element.
  explicit Placement(const Field& field) : name(field.name) {
    if (const std::string* mark = field.FindMark(kXmlName)) name = *mark;
    if (const std::string* mark = field.FindMark(kXmlItem)) itemName = *mark;
    const Type& type = Unwrapped(field.type());
    const std::string* inlineName = field.FindMark(kXmlInline);
    if (field.FindMark(kXmlSkip) || type.kind == Kind::Reference || type.kind == Kind::Asset) {
      form = Form::None;
    } else if (field.FindMark("attribute") && IsPlain(type)) {
      form = Form::Attribute;
    } else if (inlineName && type.kind == Kind::List) {
      form = Form::InlineItems;
      // Inline items have no element around them, so both names are the item's: ReadField looks
      // for `name` to see whether there are any, and ReadItems collects by `itemName`. This
      // replaces a name set by kXmlName.
      name = itemName = inlineName->empty() ? NameOf(type.element()) : *inlineName;
    }
  }

  Form form = Form::Element;
  std::string name;
  std::string itemName;
};

/// The value inside any optionals, which are filled on the way.
void* Filled(const Type& type, void* value) {
  if (type.kind != Kind::Optional) return value;
  // An optional is handled as a list of at most one item: size 1 makes it hold a value, and item 0
  // is that value.
  type.resize(value, 1);
  return Filled(type.element(), type.at(value, 0));
}

/// The value inside any optionals, or null when one is empty.
const void* Present(const Type& type, const void* value) {
  if (type.kind != Kind::Optional) return value;
  return type.size(value) == 0 ? nullptr : Present(type.element(), type.at(const_cast<void*>(value), 0));
}

// Compares the prefix as plain text, because pugixml does not resolve namespaces. Both "true" and
// "1" count, and a missing attribute is false.
bool IsNil(pugi::xml_node node) { return node.attribute("xsi:nil").as_bool(); }

/// Whether a record may lack the field: content may leave it out, or an empty optional is not written.
bool MayBeAbsent(const Field& field, const Placement& place) {
  // An empty inline list leaves no trace in the XML, so its absence cannot be told from emptiness
  // and is no error.
  const bool written = place.form == Placement::Form::Element || place.form == Placement::Form::Attribute;
  return !written || field.FindMark("optional") || field.type().kind == Kind::Optional;
}

/// The field that tells the records of a list apart, or null.
const Field* KeyOf(const Type& element) {
  const Type& type = Unwrapped(element);
  if (type.kind != Kind::Record) return nullptr;
  const auto found =
      std::ranges::find_if(type.fields, [](const Field& field) { return field.FindMark("key"); });
  // Points into the type's own field list, so it is valid as long as that list is.
  return found == type.fields.end() ? nullptr : &*found;
}

// Reads one document. `text` and `source` are views, so what they refer to must outlive the
// reader, and nodes belong to `document`. The byte-order mark is cut off before parsing, so that
// pugixml's offsets count from the start of `text`, as LineAt expects.
class Reader {
 public:
  Reader(std::string_view text, const XmlOptions& options)
      : text(WithoutByteOrderMark(text)),
        source(options.source),
        wholeRecords(options.wholeRecords),
        warnings(options.warnings) {}

  /// An empty name takes any root.
  pugi::xml_node Root(const std::string& expected) {
    // As a fragment, stray text around the root is kept, so that it can be refused.
    constexpr unsigned kFlags = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment;
    // The encoding is given rather than guessed, so offsets match the bytes of `text`. Whitespace
    // between elements is dropped but kept where it is an element's whole content, so a string of
    // spaces survives.
    const auto parsed = document.load_buffer(text.data(), text.size(), kFlags, pugi::encoding_utf8);
    if (!parsed) Fail(parsed.offset, parsed.description());
    const pugi::xml_node root = document.first_child();
    // A fragment may be empty, so empty text gets past the parser and is caught here, as a null
    // node is no element. Declarations and comments are not kept in the tree and cannot be taken
    // for the root.
    if (root.type() != pugi::node_element) Fail(0, "there is no root element");
    if (const pugi::xml_node more = root.next_sibling())
      Fail(more.offset_debug(), "more follows the root element");
    if (!expected.empty() && root.name() != expected) {
      Fail(root.offset_debug(), fmt::format("expected <{}>, not <{}>", expected, root.name()));
    }
    return root;
  }

  /// Refuses a byte that is not UTF-8 where no value holds it, as in a comment or a tag.
  void CheckEncoding() const {
    if (const size_t valid = ValidUtf8Length(text); valid < text.size())
      Fail(static_cast<std::ptrdiff_t>(valid), "a byte that is not UTF-8");
  }

  void ReadElement(const Type& declared, void* value, pugi::xml_node node, const std::string& itemName,
                   int depth) {
    // Bounds the recursion for types that contain themselves. The root is at depth 0, a list field
    // in it at 1 and that list's items at 2; depth 100 is still read.
    if (depth > kMaxDepth) Fail(node.offset_debug(), "nested too deeply");
    if (IsNil(node)) {
      // Nil empties an optional. Any other type keeps the value it already has, which is its
      // default.
      if (declared.kind == Kind::Optional) declared.resize(value, 0);
      return;
    }
    const Type& type = Unwrapped(declared);
    // From here on the element counts as present, so an optional gets a value even if the element
    // has no content.
    value = Filled(declared, value);
    if (IsPlain(type)) {
      ReadPlain(type, value, TextIn(node), node, node.name());
    } else if (type.kind == Kind::List) {
      ReadItems(type, value, node, itemName, depth);
    } else {
      // Goes by the type's fields, not by the node's children, so the order of the elements does
      // not matter and unknown ones are not looked at. Where a name that is not inline repeats,
      // the first child is taken.
      for (const Field& field : type.fields) ReadField(field, field.In(value), node, depth);
    }
  }

 private:
  static constexpr int kMaxDepth = 100;

  [[noreturn]] void Fail(std::ptrdiff_t offset, std::string_view problem) const {
    throw XmlError(fmt::format("{}:{}: {}", source, LineAt(offset), problem));
  }

  long LineAt(std::ptrdiff_t offset) const {
    return std::ranges::count(text.substr(0, std::max<std::ptrdiff_t>(offset, 0)), '\n') + 1;
  }

  // Joins all pieces of text, since a comment or a CDATA section splits them: 12, a comment and 34
  // read as "1234".
  std::string TextIn(pugi::xml_node node) const {
    std::string content;
    for (const pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) Fail(child.offset_debug(), "expected a value, not an element");
      content += child.value();
    }
    return content;
  }

  void ReadPlain(const Type& type, void* value, std::string content, pugi::xml_node node,
                 std::string_view name) {
    // Comes before parsing, so that a bad byte is reported with the name of the value that holds
    // it.
    if (ValidUtf8Length(content) < content.size())
      Fail(node.offset_debug(), fmt::format("{}: a byte that is not UTF-8", name));
    // Spaces belong to a string but not to a number or a name: " 42 " reads as 42.
    if (type.kind != Kind::String) content = Trim(content);
    // XML allows 1 and 0 for a boolean, so they are turned into the words before the type's parser
    // sees them.
    if (type.kind == Kind::Bool && (content == "0" || content == "1"))
      content = content == "1" ? "true" : "false";
    if (!type.parse(type, value, content)) {
      Fail(node.offset_debug(), fmt::format("{}: \"{}\" is no {}", name, content, NameOf(type)));
    }
  }

  // Compares through text and double, so that one test serves integers and reals of every width.
  // With a least of "1", 0 is refused and 1 passes. An empty optional is not checked, nor is a
  // field missing from the XML, for which ReadField returns earlier.
  void CheckLeast(const Field& field, const void* value, pugi::xml_node node, std::string_view name) const {
    const std::string* least = field.FindMark("least");
    const Type& type = Unwrapped(field.type());
    value = Present(field.type(), value);
    if (!least || !value || (type.kind != Kind::Integer && type.kind != Kind::Real)) return;
    const std::string text = type.format(type, value);
    if (ParseDouble(text).value_or(0) < ParseDouble(*least).value_or(0))
      Fail(node.offset_debug(), fmt::format("{}: {} is below {}", name, text, *least));
  }

  void CheckForm(const Field& field, const void* value, pugi::xml_node node, std::string_view name) const {
    value = Present(field.type(), value);
    if (!field.form || !value || Unwrapped(field.type()).kind != Kind::String) return;
    // The cast relies on Kind::String meaning a std::string in memory, which is why other kinds
    // return above.
    if (const auto problem = field.form(*static_cast<const std::string*>(value)))
      Fail(node.offset_debug(), fmt::format("{}: {}", name, *problem));
  }

  /// Refuses a second record with the key of an earlier one, or only warns of it where the later one wins.
  void CheckKeys(const Type& list, void* value, const std::vector<pugi::xml_node>& nodes) const {
    const Field* key = KeyOf(list.element());
    // Keys are compared as text, so a key type that has no formatter cannot be checked.
    if (!key || !Unwrapped(key->type()).format) return;
    const bool laterWins = *key->FindMark("key") == Field::kLaterRowWins;
    std::map<std::string, pugi::xml_node> seen;
    // nodes[i] must be the element that filled item i, as the line numbers come from it.
    for (size_t i = 0; i < nodes.size(); ++i) {
      const void* record = Present(list.element(), list.at(value, i));
      const void* keyValue = record ? Present(key->type(), key->In(record)) : nullptr;
      // An empty optional record or key takes no part, so several of them do not clash.
      if (!keyValue) continue;
      const std::string text = Unwrapped(key->type()).format(Unwrapped(key->type()), keyValue);
      const auto [first, fresh] = seen.emplace(text, nodes[i]);
      if (fresh) continue;
      const std::string problem = fmt::format("{}: {} is there twice, first on line {}", key->name, text,
                                              LineAt(first->second.offset_debug()));
      if (!laterWins) Fail(nodes[i].offset_debug(), problem);
      if (warnings)
        warnings->push_back(fmt::format("{}:{}: {}", source, LineAt(nodes[i].offset_debug()), problem));
    }
  }

  // `parent` is the list's own element or, for inline items, the record itself, whose other
  // children are then passed over by name.
  void ReadItems(const Type& type, void* list, pugi::xml_node parent, const std::string& itemName,
                 int depth) {
    const Type& element = type.element();
    const std::string name = itemName.empty() ? NameOf(element) : itemName;
    // Numbers of every width share a kind here, but not a name in the files.
    const bool anyName = itemName.empty() && IsPlain(Unwrapped(element));
    std::vector<pugi::xml_node> nodes;
    for (const pugi::xml_node child : parent.children()) {
      if (child.type() == pugi::node_element && (anyName || child.name() == name)) nodes.push_back(child);
    }
    // Emptying first drops the items a default value may bring, so no new item starts out with the
    // content of an old one.
    type.resize(list, 0);
    type.resize(list, nodes.size());
    // A list may end up smaller than asked. This has to be tested before the loop, which would
    // otherwise index past its end.
    if (nodes.size() > type.size(list))
      Fail(parent.offset_debug(), fmt::format("{}: too many items", parent.name()));
    for (size_t i = 0; i < nodes.size(); ++i) ReadElement(element, type.at(list, i), nodes[i], {}, depth + 1);
    // Needs the items filled, since it reads the keys from the records and not from the XML.
    CheckKeys(type, list, nodes);
  }

  void ReadField(const Field& field, void* value, pugi::xml_node record, int depth) {
    const Placement place(field);
    const Type& type = field.type();
    const bool present = place.form == Placement::Form::Attribute ? bool(record.attribute(place.name.c_str()))
                                                                  : bool(record.child(place.name.c_str()));
    if (!present && wholeRecords && !MayBeAbsent(field, place))
      Fail(record.offset_debug(), fmt::format("{} is missing", place.name));
    if (place.form == Placement::Form::Attribute) {
      const pugi::xml_attribute attribute = record.attribute(place.name.c_str());
      if (!attribute) return;
      // The optional is filled after the attribute has been found, so a missing attribute leaves
      // it as it was.
      ReadPlain(Unwrapped(type), Filled(type, value), attribute.value(), record, place.name);
      CheckLeast(field, value, record, place.name);
      CheckForm(field, value, record, place.name);
      return;
    }
    const pugi::xml_node child = record.child(place.name.c_str());
    // An inline list without a single item also ends here and keeps its default, whereas an empty
    // element around a list makes the list empty.
    if (!child) return;
    if (place.form == Placement::Form::Element) {
      ReadElement(type, value, child, place.itemName, depth + 1);
      CheckLeast(field, value, child, place.name);
      CheckForm(field, value, child, place.name);
    }
    if (place.form == Placement::Form::InlineItems) {
      // Passes the record and its own depth, as no element lies between it and the items.
      ReadItems(Unwrapped(type), Filled(type, value), record, place.itemName, depth);
    }
  }

  std::string_view text;
  std::string_view source;
  bool wholeRecords;
  std::vector<std::string>* warnings;
  pugi::xml_document document;
};

// Expects an unwrapped type and a value that is present. Booleans are lowered because XML spells
// them "true" and "false".
std::string PlainText(const Type& type, const void* value) {
  const std::string text = type.format(type, value);
  return type.kind == Kind::Bool ? ToLower(text) : text;
}

void WriteElement(const Type& declared, const void* value, pugi::xml_node node, const std::string& itemName);

void WriteField(const Field& field, const void* value, pugi::xml_node record) {
  const Placement place(field);
  const Type& type = Unwrapped(field.type());
  value = Present(field.type(), value);
  // An empty optional field is left out here, before WriteElement could mark it as nil.
  if (!value) return;
  switch (place.form) {
    case Placement::Form::Attribute:
      record.append_attribute(place.name.c_str()) = PlainText(type, value).c_str();
      break;
    case Placement::Form::Element:
      WriteElement(type, value, record.append_child(place.name.c_str()), place.itemName);
      break;
    case Placement::Form::InlineItems:
      // Given the record's own node, WriteElement appends the items straight to it.
      WriteElement(type, value, record, place.itemName);
      break;
    case Placement::Form::None:
      break;
  }
}

void WriteElement(const Type& declared, const void* value, pugi::xml_node node, const std::string& itemName) {
  const Type& type = Unwrapped(declared);
  value = Present(declared, value);
  if (!value) {
    // Reached for an empty root or list item. The item must still take its place: 1, empty, 3
    // would otherwise read back as two items.
    node.append_attribute("xsi:nil") = "true";
  } else if (IsPlain(type)) {
    const std::string text = PlainText(type, value);
    if (!text.empty()) node.text() = text.c_str();
  } else if (type.kind == Kind::List) {
    const std::string name = itemName.empty() ? NameOf(type.element()) : itemName;
    for (size_t i = 0; i < type.size(value); ++i) {
      // The item name holds for one level; a list inside a list falls back to the usual names.
      WriteElement(type.element(), type.at(const_cast<void*>(value), i), node.append_child(name.c_str()), {});
    }
  } else {
    for (const Field& field : type.fields) WriteField(field, field.In(value), node);
  }
}

}  // namespace

bool ReadXml(const Type& type, void* value, std::string_view text, const XmlOptions& options) {
  // A type without `make` is a mistake in the program, not in the text, hence no XmlError.
  if (!type.make) throw std::logic_error(type.name + " cannot be read from XML because it cannot be copied");
  Reader reader(text, options);
  const pugi::xml_node root = reader.Root(RootName(type, options));
  // Starts from the type's defaults, so a field missing from the XML ends up with its default and
  // not with what `value` held before.
  const std::shared_ptr<void> fresh = type.make();
  if (!IsNil(root)) reader.ReadElement(type, fresh.get(), root, {}, 0);
  // Runs after the reading, so that a bad byte in a value is reported by name, and before the
  // copy, so that `value` is still untouched if it throws. A nil root is checked too.
  reader.CheckEncoding();
  if (IsNil(root)) return false;
  type.copy(value, fresh.get());
  return true;
}

bool IsWellFormedXml(std::string_view text) { return !XmlFormProblem(text, {}); }

std::optional<std::string> XmlFormProblem(std::string_view text, std::string_view source) {
  try {
    Reader reader(text, {.source = source});
    // Called for what it throws; the empty name accepts any root.
    reader.Root({});
    reader.CheckEncoding();
    return std::nullopt;
  } catch (const XmlError& error) {
    return error.what();
  }
}

std::string WriteXml(const Type& type, const void* value, const XmlOptions& options) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = document.append_child(RootName(type, options).c_str());
  // Binds the prefix that WriteElement uses for xsi:nil.
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  WriteElement(type, value, root, {});

  std::ostringstream stream;
  document.save(stream, "  ", options.indent ? pugi::format_indent : pugi::format_raw, pugi::encoding_utf8);
  // A reader turns a literal carriage return into a line feed.
  const std::string text = Replace(stream.str(), "\r", "&#13;");
  // The raw format adds no line feeds of its own, so any that remain belong to values and can be
  // written as references. Indented text cannot be treated so, as its layout consists of them.
  return options.indent ? text : Replace(text, "\n", "&#10;");
}

}  // namespace engine
