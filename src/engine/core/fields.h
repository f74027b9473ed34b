#pragma once

// Include this from the .cpp that defines a Describe; headers need only the declaration of Fields.

#include <array>
#include <bit>
#include <optional>
#include <type_traits>

#include "engine/core/type.h"

namespace engine {

template <class T>
const Type& TypeOf();

[[noreturn]] void ThrowWrongArgument(const std::type_info& expected, const std::any& given);

/// Collects a class's field list, once:
///
///     void SteamVent::Describe(Fields<SteamVent>& fields) {
///       fields.Extends<Hazard>();
///       fields.Add("restSeconds", &SteamVent::restSeconds);
///       fields.Message("Init", &SteamVent::Init);
///     }
///
/// Only listed fields are loaded and cloned. A field is a number, bool, string, ENGINE_ENUM, described class,
/// Ref, asset, or a vector, array, optional or shared_ptr of those.
template <class T>
class Fields {
 public:
  explicit Fields(Type& type, std::ptrdiff_t start = 0) : type(type), start(start) {}

  template <class Value, class Owner>
  Field& Add(std::string_view name, Value Owner::*member) {
    return AddAt(name, &TypeOf<Value>, OffsetOf<Value>(member));
  }

  /// For a list that is derived from another table.
  Field& AddAt(std::string_view name, const Type& (*fieldType)(), std::ptrdiff_t offset) {
    return type.fields.emplace_back(Field{std::string(name), fieldType, start + offset, {}});
  }

  template <class Base>
  void Extends() {
    Fields<Base> inherited(type, start + OffsetOf<char>(std::bit_cast<char Base::*>(std::ptrdiff_t{0})));
    Base::Describe(inherited);
  }

  /// A handler without a parameter ignores the message's argument.
  template <class Result, class Owner>
  void Message(std::string_view name, Result (Owner::*method)()) {
    AddHandler(name, [method](T& self, const std::any&) { (self.*method)(); });
  }
  template <class Result, class Owner, class Parameter>
  void Message(std::string_view name, Result (Owner::*method)(Parameter)) {
    AddHandler(name, [method](T& self, const std::any& argument) {
      using Value = std::decay_t<Parameter>;
      const Value* value = std::any_cast<Value>(&argument);
      if (!value) ThrowWrongArgument(typeid(Value), argument);
      (self.*method)(Value(*value));
    });
  }

  /// Components of a lower order step first, and are created first when activated together. The default is 0.
  void Order(int order) { type.stepOrder = order; }
  void RunsInEditMode() { type.runsInEditMode = true; }
  /// Offers a short authored form, tried before the usual one.
  void ReadWith(bool (*read)(void* value, const Document& node)) { type.read = read; }

 private:
  /// In the ABI of all our platforms a pointer to a data member is the member's offset.
  template <class Value>
  static std::ptrdiff_t OffsetOf(Value T::*member) {
    return std::bit_cast<std::ptrdiff_t>(member);
  }

  template <class Call>
  void AddHandler(std::string_view name, Call call) {
    type.messages.push_back(
        {std::string(name), [call, start = start](void* record, const std::any& argument) {
           call(*reinterpret_cast<T*>(static_cast<char*>(record) + start), argument);
         }});
  }

  Type& type;
  std::ptrdiff_t start;
};

namespace detail {

/// Defined for bool, the integers, float, double and std::string.
template <class T>
void BuildScalar(Type& type);
void BuildEnum(Type& type, const EnumTable& table);

template <class T>
struct TypeBuilder {
  static void Build(Type& type) {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
      BuildScalar<T>(type);
    } else if constexpr (std::is_enum_v<T>) {
      static_assert(sizeof(T) == sizeof(int));
      BuildEnum(type, EnumTableOf(T{}));
    } else {
      type.name = PlainName(typeid(T));
      DescribeWith(type, &T::Describe);
    }
  }

  /// A class without a Describe of its own has its base's fields.
  template <class Described>
  static void DescribeWith(Type& type, void (*)(Fields<Described>&)) {
    Fields<T>(type).template Extends<Described>();
  }
};

template <class List, class Element>
void BuildSequence(Type& type) {
  type.kind = Type::Kind::List;
  type.element = &TypeOf<Element>;
  type.size = [](const void* list) { return static_cast<const List*>(list)->size(); };
  type.at = [](void* list, size_t index) -> void* { return &(*static_cast<List*>(list))[index]; };
}

template <class Holder, class Element>
void BuildOptional(Type& type) {
  type.kind = Type::Kind::Optional;
  type.element = &TypeOf<Element>;
  type.size = [](const void* holder) -> size_t { return *static_cast<const Holder*>(holder) ? 1 : 0; };
  type.at = [](void* holder, size_t) -> void* { return &**static_cast<Holder*>(holder); };
}

template <class T>
struct TypeBuilder<std::vector<T>> {
  static void Build(Type& type) {
    BuildSequence<std::vector<T>, T>(type);
    type.resize = [](void* list, size_t size) { static_cast<std::vector<T>*>(list)->resize(size); };
  }
};

template <class T, size_t N>
struct TypeBuilder<std::array<T, N>> {
  static void Build(Type& type) {
    BuildSequence<std::array<T, N>, T>(type);
    type.resize = [](void*, size_t) {};
  }
};

template <class T>
struct TypeBuilder<std::optional<T>> {
  static void Build(Type& type) {
    BuildOptional<std::optional<T>, T>(type);
    type.resize = [](void* holder, size_t size) {
      auto& value = *static_cast<std::optional<T>*>(holder);
      if (size == 0) value.reset();
      if (size > 0 && !value) value.emplace();
    };
  }
};

template <class T>
struct TypeBuilder<std::shared_ptr<T>> {
  using Holder = std::shared_ptr<T>;

  static void Build(Type& type) {
    if constexpr (requires(const Document& node) { T::FromContent(node); }) {
      type.kind = Type::Kind::Asset;
      type.read = [](void* holder, const Document& node) {
        *static_cast<Holder*>(holder) = T::FromContent(node);
        return true;
      };
    } else {
      BuildOptional<Holder, T>(type);
      // Always a fresh record, because copies of the owner share the old one.
      type.resize = [](void* holder, size_t size) {
        Holder& value = *static_cast<Holder*>(holder);
        value = size == 0 ? nullptr : value ? std::make_shared<T>(*value) : std::make_shared<T>();
      };
    }
  }
};

template <class T>
struct TypeBuilder<Ref<T>> {
  static void Build(Type& type) {
    type.kind = Type::Kind::Reference;
    type.name = PlainName(typeid(T));
    type.target = [](const void* ref) { return Entity::Lookup(static_cast<const Ref<T>*>(ref)->GetId()); };
    type.point = [](void* ref, Entity* entity) {
      const Ref<T> target = Ref<Entity>(entity).As<T>();
      *static_cast<Ref<T>*>(ref) = target;
      return target || !entity;
    };
  }
};

}  // namespace detail

template <class T>
const Type& TypeOf() {
  // Never freed: managers that outlive main may still use it.
  static const Type& type = *[] {
    auto* built = new Type;
    if constexpr (!std::is_base_of_v<Entity, T> && std::is_copy_assignable_v<T>) {
      built->copy = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
      built->make = [] {
        return std::shared_ptr<void>(
            new T(), +[](void* value) { delete static_cast<T*>(value); });
      };
    }
    detail::TypeBuilder<T>::Build(*built);
    return built;
  }();
  return type;
}

template <class T>
T ReadValue(const Document& node) {
  T value{};
  ReadValue(TypeOf<T>(), &value, node);
  return value;
}

}  // namespace engine
