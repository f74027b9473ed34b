#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine::detail {
template <class T>
struct TypeBuilder;
}

namespace tamber {

/// A text or a list that level data may leave out altogether. Left out it reads as empty, so only the
/// serializer has to tell the two apart.
template <class Container>
class Nullable : public Container {
 public:
  Nullable() = default;
  Nullable(Container value) : Container(std::move(value)), given(true) {}
  Nullable(std::initializer_list<typename Container::value_type> values) : Container(values), given(true) {}
  Nullable(const char* text) requires std::same_as<Container, std::string> : Container(text), given(true) {}

  bool IsNull() const { return !given && this->empty(); }

 private:
  bool given = false;
};

using NullableText = Nullable<std::string>;
template <class T>
using NullableList = Nullable<std::vector<T>>;

}  // namespace tamber

/// Field lists see the container itself.
template <class Container>
struct engine::detail::TypeBuilder<tamber::Nullable<Container>> : TypeBuilder<Container> {};
