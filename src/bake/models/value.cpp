/*
 * Turns authored text into numbers, vectors, colours and names. A Value pairs a document with the
 * Scope that knows its variables: `Resolved` follows a text that is just a variable's name,
 * `Words` splits what that leads to, and Formula evaluates a single word, asking the same Value
 * for variables. Values hold bare pointers, so documents and scopes must outlive them. Random
 * ranges draw from the scope's seed, the document's key and a salt, so the same input gives the
 * same numbers.
 */
#include "bake/models/value.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace tamber::bake {
namespace {

constexpr int kMaxDepth = 64;

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Six digits get an opaque alpha: "#ff8000" becomes 0xff8000ff.
std::optional<vec4> FromHex(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  uint32_t bits = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
  if (error != std::errc() || stop != text.data() + text.size()) return {};
  if (text.size() != 6 && text.size() != 8) return {};
  if (text.size() == 6) bits = bits << 8 | 0xff;
  vec4 colour = vec4(bits >> 24, bits >> 16 & 0xff, bits >> 8 & 0xff, bits & 0xff) / 255.0f;
  // Takes red, green and blue from sRGB to linear, so 0x80 becomes about 0.216. Alpha stays as it
  // is.
  for (int i = 0; i < 3; ++i) {
    colour[i] = colour[i] <= 0.04045f ? colour[i] / 12.92f : std::pow((colour[i] + 0.055f) / 1.055f, 2.4f);
  }
  return colour;
}

}  // namespace

/// Evaluates one word: + - * / %, brackets, sin and cos in degrees, and "a~b" for a random number.
class Formula {
 public:
  explicit Formula(const Value& value) : value(value), text(value.Text()) {}

  // Text left over after one full expression is an error, as in "1~2~3". The finite check catches
  // a division by zero that reaches the result.
  float Evaluate() {
    const float result = Range();
    if (next != text.size() || !std::isfinite(result)) Fail();
    return result;
  }

 private:
  [[noreturn]] void Fail() const { value.Fail(fmt::format("expected a number, not \"{}\"", text)); }

  bool Take(char c) {
    if (next == text.size() || text[next] != c) return false;
    ++next;
    return true;
  }

  // Binds loosest, so "1~3*2" lies between 1 and 6. The position after the "~" goes into the salt,
  // which lets two ranges in one word draw apart.
  float Range() {
    const float low = Sum();
    if (!Take('~')) return low;
    const float share = value.scope->Random(value.document->Key(), Mix(value.salt, next));
    return glm::mix(low, Sum(), share);
  }

  float Sum() {
    for (float result = Product();;) {
      if (Take('+')) {
        result += Product();
      } else if (Take('-')) {
        result -= Product();
      } else {
        return result;
      }
    }
  }

  float Product() {
    for (float result = Factor();;) {
      if (Take('*')) {
        result *= Factor();
      } else if (Take('/')) {
        result /= Factor();
      } else if (Take('%')) {
        result = std::fmod(result, Factor());
      } else {
        return result;
      }
    }
  }

  // A minus applies to the next factor alone, and brackets start again at Range, so "(1~3)*2"
  // works. The "$" is optional: "$h/2" and "h/2" read the same.
  float Factor() {
    if (Take('-')) return -Factor();
    if (Take('(')) {
      const float result = Range();
      if (!Take(')')) Fail();
      return result;
    }
    Take('$');
    if (next < text.size() && std::isalpha(static_cast<unsigned char>(text[next]))) return Named();
    float result = 0;
    const auto [stop, error] = std::from_chars(text.data() + next, text.data() + text.size(), result);
    if (error != std::errc()) Fail();
    next = stop - text.data();
    return result;
  }

  float Named() {
    const size_t start = next;
    while (next < text.size() && IsNameCharacter(text[next])) ++next;
    const std::string_view name = text.substr(start, next - start);
    // A variable is worked out as a whole: with h as "1+3", "h/2" is 2. It keeps the scope, key
    // and salt of its definition, so a range in it draws the same number at each mention in a
    // formula. Variables come first and can hide the built-in names.
    if (const std::optional<Value> variable = value.Variable(name)) return variable->Number();
    if (name == "sin") return std::sin(glm::radians(Factor()));
    if (name == "cos") return std::cos(glm::radians(Factor()));
    if (name == "true" || name == "false") return name == "true";
    value.Fail(fmt::format("there is no variable \"{}\"", name));
  }

  const Value& value;
  std::string_view text;
  size_t next = 0;
};

std::optional<Value> Value::Variable(std::string_view name) const {
  const Value* found = scope->Find(name.substr(name.starts_with('$')));
  if (!found) return {};
  // Without this limit, "a: b" with "b: a" would recurse until the stack ran out. Depth counts one
  // chain of variables, not all that a formula mentions.
  if (depth > kMaxDepth) Fail(fmt::format("\"{}\" is defined by itself", name));
  Value result = *found;
  result.depth = depth + 1;
  return result;
}

Value Value::Resolved() const {
  if (!document->IsScalar()) return *this;
  const std::optional<Value> variable = Variable(Text());
  return variable ? variable->Resolved() : *this;
}

std::vector<Value> Value::Items() const {
  const Value list = Resolved();
  if (!list.document->IsList()) Fail("expected a list");
  std::vector<Value> result;
  for (const engine::Document& item : list.document->Items()) {
    result.push_back(list);
    result.back().document = &item;
    result.back().salt = Mix(list.salt, result.size());
  }
  return result;
}

std::vector<Value> Value::Words() const {
  const Value whole = Resolved();
  // A text that still has its `word` after resolving names no variable, which ends the recursion.
  // A variable comes back without one and is split in turn: with size as "1 2", "0 size" gives 0,
  // 1, 2.
  if (whole.word) return {whole};
  std::vector<Value> pieces;
  if (whole.document->IsList()) {
    pieces = whole.Items();
  } else {
    std::istringstream stream(whole.Text());
    for (std::string text; stream >> text;) {
      pieces.push_back(whole);
      pieces.back().word = text;
      pieces.back().salt = Mix(whole.salt, pieces.size());
    }
  }
  std::vector<Value> result;
  for (const Value& piece : pieces) std::ranges::move(piece.Words(), std::back_inserter(result));
  return result;
}

float Value::Number() const { return Formula(*this).Evaluate(); }

float Value::Positive() const {
  const float number = Number();
  if (number <= 0) Fail("must be more than 0");
  return number;
}

int Value::Count(int least, int most) const {
  const float number = std::round(Number());
  // Checked while still a float, since converting one that does not fit an int is undefined.
  if (number < least || number > most) Fail(fmt::format("must be from {} to {}", least, most));
  return static_cast<int>(number);
}

std::vector<float> Value::Numbers(size_t least, size_t most) const {
  std::vector<float> result;
  for (const Value& each : Words()) result.push_back(each.Number());
  if (result.size() < least || result.size() > most) {
    Fail(least == most ? fmt::format("expected {} numbers", least)
                       : fmt::format("expected {} to {} numbers", least, most));
  }
  return result;
}

vec3 Value::Vector() const {
  const std::vector<float> n = Numbers(1, 3);
  if (n.size() == 2) Fail("expected one number or three");
  return n.size() == 1 ? vec3(n[0]) : vec3(n[0], n[1], n[2]);
}

bool Value::IsColour() const {
  Value base = Resolved();
  const size_t star = base.Text().find('*');
  if (star == std::string::npos) return FromHex(base.Text()).has_value();
  base.word = base.Text().substr(0, star);
  return base.IsColour();
}

vec4 Value::Colour() const {
  Value base = Resolved();
  const std::string text = base.Text();
  if (const size_t star = text.find('*'); star != std::string::npos) {
    Value factor = base;
    factor.word = text.substr(star + 1);
    base.word = text.substr(0, star);
    const vec4 colour = base.Colour();
    // The colour is linear by now, hence the power: a factor of 0.5 scales it by about 0.218,
    // close to halving the sRGB value.
    const vec3 scaled = vec3(colour) * std::pow(factor.Positive(), 2.2f);
    // What a channel cannot hold spills into the others, so that a full colour can still get lighter.
    const float spill = std::max({scaled.r, scaled.g, scaled.b, 1.0f}) - 1;
    // Pure red times 1.5 is scaled to 2.44, which leaves a spill of 1.44 and gives (1, 0.288,
    // 0.288).
    const vec3 shade = glm::min(scaled + spill * 0.2f, 1.0f);
    return {shade, colour.a};
  }
  const std::optional<vec4> colour = FromHex(text);
  if (!colour) Fail(fmt::format("expected a colour, not \"{}\"", text));
  return *colour;
}

std::string Value::Name() const {
  std::string text = Text();
  for (size_t start = 0; (start = text.find('$', start)) != std::string::npos;) {
    const size_t end = std::find_if_not(text.begin() + start + 1, text.end(), IsNameCharacter) - text.begin();
    const std::string name = text.substr(start, end - start);
    const std::optional<Value> variable = Variable(name);
    if (!variable) Fail(fmt::format("there is no variable \"{}\"", name));
    // The replacement is already expanded and goes in as text, not as a result: with n as "1+1",
    // "leaf$n" becomes "leaf1+1".
    text.replace(start, name.size(), variable->Name());
  }
  return text;
}

Scope::Scope(const Scope& parent, uint32_t salt) : parent(&parent), seed(Mix(parent.seed, salt)) {}

void Scope::Define(const engine::Document* variables) {
  if (!variables) return;
  if (variables->IsList()) variables->Fail("expected a map");
  // Entries are stored unread, so their order does not matter. Each is read in this scope, so "h:
  // h/2" finds itself, even if a parent has an h.
  for (const engine::Document& entry : variables->Items()) Define(entry.Key(), Value(entry, *this));
}

void Scope::Define(const std::string& name, float number) {
  // The Value points into `numbers`, whose map nodes stay put as others are added.
  numbers[name] = engine::Document().With(name, fmt::format("{}", number));
  Define(name, Value(numbers[name][name], *this));
}

const Value* Scope::Find(std::string_view name) const {
  const auto found = values.find(name);
  if (found != values.end()) return &found->second;
  return parent ? parent->Find(name) : nullptr;
}

float Scope::Random(std::string_view text, uint32_t salt) const {
  uint32_t bits = Mix(seed, salt);
  for (const char c : text) bits = Mix(bits, static_cast<unsigned char>(c));
  return Fraction(bits);
}

// Unsigned overflow simply wraps here. The order of the arguments matters, and changing a constant
// changes the random draws.
uint32_t Mix(uint32_t a, uint32_t b) {
  uint32_t bits = a * 0x9e3779b1u + b + 0x7f4a7c15u;
  bits = (bits ^ bits >> 16) * 0x85ebca6bu;
  bits = (bits ^ bits >> 13) * 0xc2b2ae35u;
  return bits ^ bits >> 16;
}

}  // namespace tamber::bake
