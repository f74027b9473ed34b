#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bake/models/geometry.h"
#include "engine/io/document.h"

namespace tamber::bake {

class Scope;

/// An authored field with the variables that it can see. Reads numbers, vectors and colours in their short
/// forms: "0 h/2 1~3", "fur*0.8".
class Value {
 public:
  Value(const engine::Document& document, const Scope& scope) : document(&document), scope(&scope) {}

  /// The words of a scalar or the items of a list, with variables that hold several words spliced in.
  std::vector<Value> Words() const;
  /// The items of a list, which a variable may stand for.
  std::vector<Value> Items() const;

  float Number() const;
  float Positive() const;
  int Count(int least, int most) const;
  std::vector<float> Numbers(size_t least, size_t most) const;
  /// Three numbers, or one that stands for all three.
  vec3 Vector() const;
  /// Linear RGBA.
  vec4 Colour() const;
  bool IsColour() const;
  /// The text with every "$variable" replaced.
  std::string Name() const;

  [[noreturn]] void Fail(std::string_view problem) const { document->Fail(problem); }

 private:
  friend class Formula;

  const std::string& Text() const { return word ? *word : document->Text(); }
  std::optional<Value> Variable(std::string_view name) const;
  Value Resolved() const;

  const engine::Document* document;
  const Scope* scope;
  std::optional<std::string> word;
  uint32_t salt = 0;  ///< Tells the random draws of a field's words apart.
  int depth = 0;      ///< Variables followed so far.
};

/// Variables, and the seed of random ranges. Lives on the stack of whoever reads with it.
class Scope {
 public:
  Scope() = default;
  Scope(const Scope& parent, uint32_t salt);
  Scope(const Scope&) = delete;

  /// Adds the entries of a map, if there is one. They may use one another.
  void Define(const engine::Document* variables);
  void Define(const std::string& name, const Value& value) { values.insert_or_assign(name, value); }
  void Define(const std::string& name, float number);

  const Value* Find(std::string_view name) const;
  /// In 0..1, the same for the same seed, text and salt.
  float Random(std::string_view text, uint32_t salt) const;

 private:
  const Scope* parent = nullptr;
  uint32_t seed = 0;
  std::map<std::string, Value, std::less<>> values;
  std::map<std::string, engine::Document> numbers;
};

/// Scrambles two numbers into one.
uint32_t Mix(uint32_t a, uint32_t b);
/// A scrambled number as a fraction in 0..1.
inline float Fraction(uint32_t bits) { return static_cast<float>(bits >> 8) / (1 << 24); }

}  // namespace tamber::bake
