#pragma once
// Base of everything a safe reference can point at: game objects and components.
// Each live object holds a slot with a generation; a Ref remembers both, so once the object
// is deleted the slot's generation moves on and every Ref to it reads as missing.

#include <cstdint>

namespace klonkeroo {

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

 protected:
  Object();

 private:
  friend class RefBase;
  std::uint32_t _slot;
  std::uint32_t _generation;
};

// Untyped part of Ref<T>; the scene loader and the field registry work through it.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* target) { SetObject(target); }

  // The target, or nullptr once it has been destroyed (or was never set).
  Object* GetObject() const;
  void SetObject(const Object* target);
  void Reset() {
    _slot = kNone;
    _generation = 0;
  }
  bool operator==(const RefBase& o) const { return GetObject() == o.GetObject(); }

 protected:
  static constexpr std::uint32_t kNone = 0xffffffffu;
  std::uint32_t _slot = kNone;
  std::uint32_t _generation = 0;
};

// A non-owning reference that never dangles: it reads as null after its target is destroyed.
// Raw pointers to objects may be kept only within one call; fields hold Refs.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(target) {}
  Ref(T& target) : RefBase(&target) {}

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
};

}  // namespace klonkeroo
