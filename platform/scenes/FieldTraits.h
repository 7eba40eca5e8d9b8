/*
 * Two layers of compile-time traits do the work. ScalarTraits converts one element to or from the
 * variant, and FieldTraits wraps it in a Count, Get and Set by index, so that a plain member and a
 * vector can be driven by the same loop. Setting reports a value of the wrong type by returning
 * false and leaves the member as it was.
 */
#pragma once
// Maps the C++ type of a registered field to its FieldKind and converts it to and from a
// FieldValue. Supported: bool, std::int32_t, float, std::string, Vector3, Color, 32-bit
// enums, Ref<GameObject>, Ref<SomeComponent>, and std::vector of any of these.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/scenes/FieldValue.h"

namespace klonkeroo {

template <class M, class Enable = void>
struct ScalarTraits;

template <class M, FieldKind K>
struct PlainScalar {
  static constexpr FieldKind Kind = K;
  using Element = M;
  static FieldValue ToValue(const M& m) { return FieldValue(m); }
  // Only the exact alternative is taken, with no numeric conversion: an int32 3 offered to a float
  // field returns false.
  static bool FromValue(M& m, const FieldValue& v) {
    if (const M* p = std::get_if<M>(&v)) {
      m = *p;
      return true;
    }
    return false;
  }
};

template <>
struct ScalarTraits<bool> : PlainScalar<bool, FieldKind::Bool> {};
template <>
struct ScalarTraits<std::int32_t> : PlainScalar<std::int32_t, FieldKind::Int> {};
template <>
struct ScalarTraits<float> : PlainScalar<float, FieldKind::Float> {};
template <>
struct ScalarTraits<std::string> : PlainScalar<std::string, FieldKind::String> {};
template <>
struct ScalarTraits<Vector3> : PlainScalar<Vector3, FieldKind::Vector3> {};
template <>
struct ScalarTraits<Color> : PlainScalar<Color, FieldKind::Color> {};

template <class E>
struct ScalarTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  // The variant carries an enum as an int32, so a wider one would lose bits on the way through.
  static_assert(sizeof(E) == 4, "enums of the game are 32-bit");
  static constexpr FieldKind Kind = FieldKind::Enum;
  using Element = E;
  static FieldValue ToValue(const E& e) { return FieldValue(static_cast<std::int32_t>(e)); }
  static bool FromValue(E& e, const FieldValue& v) {
    if (const auto* p = std::get_if<std::int32_t>(&v)) {
      // Any int32 is accepted here; whether it names an enumerator is not checked.
      e = static_cast<E>(*p);
      return true;
    }
    return false;
  }
};

template <class T>
struct ScalarTraits<Ref<T>> {
  static constexpr FieldKind Kind =
      std::is_same_v<T, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
  using Element = Ref<T>;
  using Target = T;
  // Every reference is stored as the base Object*, so one alternative serves all target types;
  // FromValue gets the real type back with dynamic_cast.
  static FieldValue ToValue(const Ref<T>& r) { return FieldValue(static_cast<Object*>(r.Get())); }
  static bool FromValue(Ref<T>& r, const FieldValue& v) {
    const auto* p = std::get_if<Object*>(&v);
    if (p == nullptr) return false;
    // Null is a valid value that clears the reference and counts as success, unlike a live object
    // of the wrong type, which returns false.
    if (*p == nullptr) {
      r = Ref<T>();
      return true;
    }
    T* target = dynamic_cast<T*>(*p);
    if (target == nullptr) return false;
    r = Ref<T>(target);
    return true;
  }
};

template <class M>
struct FieldTraits {
  using S = ScalarTraits<M>;
  static constexpr FieldKind Kind = S::Kind;
  static constexpr bool IsArray = false;
  using Element = typename S::Element;
  static std::size_t Count(const M&) { return 1; }
  // A plain member acts as an array of one, so the index is ignored.
  static FieldValue Get(const M& m, std::size_t) { return S::ToValue(m); }
  static bool Set(M& m, std::size_t, const FieldValue& v) { return S::FromValue(m, v); }
};

template <class X>
struct FieldTraits<std::vector<X>> {
  using S = ScalarTraits<X>;
  static constexpr FieldKind Kind = S::Kind;
  static constexpr bool IsArray = true;
  using Element = typename S::Element;
  static std::size_t Count(const std::vector<X>& m) { return m.size(); }
  // The index is not checked, so it must be below Count; Set does check it and does not grow the
  // vector.
  static FieldValue Get(const std::vector<X>& m, std::size_t i) { return S::ToValue(m[i]); }
  static bool Set(std::vector<X>& m, std::size_t i, const FieldValue& v) {
    if (i >= m.size()) return false;
    // std::vector<bool> hands out a proxy, not a bool&, so the value goes through a local bool
    // first.
    if constexpr (std::is_same_v<X, bool>) {
      bool b = false;
      if (!S::FromValue(b, v)) return false;
      m[i] = b;
      return true;
    } else {
      return S::FromValue(m[i], v);
    }
  }
};

}  // namespace klonkeroo
