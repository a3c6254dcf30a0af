#pragma once
// Helpers that declare a class's properties for its class record: accessors that
// forward to C++ getters and setters, and kept properties that only store a value.
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/runtime/ClassRecord.h"
#include "framework/runtime/Exceptions.h"
#include "framework/runtime/Object.h"

namespace fw {

template <class V>
constexpr PropertyKind KindOf() {
  if constexpr (std::is_same_v<V, int32_t>)
    return PropertyKind::Int32;
  else if constexpr (std::is_same_v<V, bool>)
    return PropertyKind::Boolean;
  else if constexpr (std::is_same_v<V, Colour>)
    return PropertyKind::Colour;
  else {
    static_assert(std::is_same_v<V, String>);
    return PropertyKind::String;
  }
}

// Storage for properties that a class keeps without acting on them.
class KeptProperties {
 public:
  template <class V>
  V Kept(std::string_view name, V fallback) const {
    auto it = kept_.find(name);
    return it == kept_.end() ? fallback : std::get<V>(it->second);
  }
  void Keep(std::string_view name, PropertyValue value) {
    kept_.insert_or_assign(std::string(name), std::move(value));
  }

 private:
  std::map<std::string, PropertyValue, std::less<>> kept_;
};

template <class T>
T& SelfAs(Object& object) {
  auto* typed = dynamic_cast<T*>(&object);
  if (!typed)
    throw TypeMismatchException("an object of class " + object.Class().name + " cannot take this operation");
  return *typed;
}

template <class T>
T& SelfAs(const ObjectRef& object) {
  if (!object) RaiseNilObjectException();
  return SelfAs<T>(*object);
}

// A property backed by a getter and a setter of class T.
template <class T, class V>
Property Accessor(std::string name, V (T::*get)() const, void (T::*set)(V)) {
  return Property{
      std::move(name), KindOf<V>(),
      [set](Object& o, const PropertyValue& v) { (SelfAs<T>(o).*set)(std::get<V>(v)); },
      [get](const Object& o) -> PropertyValue { return (SelfAs<T>(const_cast<Object&>(o)).*get)(); }};
}

// A property that is kept as set and changes nothing on this platform.
template <class V>
Property KeptProperty(std::string name, V fallback = V{}) {
  return Property{name, KindOf<V>(),
                  [name](Object& o, const PropertyValue& v) { SelfAs<KeptProperties>(o).Keep(name, v); },
                  [name, fallback](const Object& o) -> PropertyValue {
                    return SelfAs<KeptProperties>(const_cast<Object&>(o)).Kept<V>(name, fallback);
                  }};
}

// Reads a property by name through the class record (tests, diagnostics).
PropertyValue GetProperty(const Object& object, std::string_view name);

}  // namespace fw
