#pragma once
// The root of every framework object: reference counted, and tagged with the
// class record it was allocated for.
#include <memory>

#include "framework/runtime/Value.h"

namespace fw {

class ClassRecord;

class Object : public std::enable_shared_from_this<Object> {
 public:
  explicit Object(const ClassRecord& cls) : class_(&cls) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const ClassRecord& Class() const { return *class_; }

 private:
  const ClassRecord* class_;
};

// Allocates an unconstructed object of the class (with the allocator the class
// inherits from its nearest framework ancestor).
ObjectRef RuntimeNewObject(const ClassRecord& cls);

// The same object when it is of `cls` or a subclass (Nil stays Nil); otherwise
// IllegalCastException. `T` is the C++ type the caller wants it as.
template <class T = Object>
std::shared_ptr<T> RuntimeCheckCast(const ObjectRef& object, const ClassRecord& cls);

bool IsInstanceOf(const Object& object, const ClassRecord& cls);
[[noreturn]] void ThrowIllegalCast(const Object& object, const ClassRecord& cls);

template <class T>
std::shared_ptr<T> RuntimeCheckCast(const ObjectRef& object, const ClassRecord& cls) {
  if (!object) return nullptr;
  auto typed = std::dynamic_pointer_cast<T>(object);
  if (!typed || !IsInstanceOf(*object, cls)) ThrowIllegalCast(*object, cls);
  return typed;
}

}  // namespace fw
