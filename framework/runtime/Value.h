#pragma once
// The runtime's dynamic values: what members, events and delegates are called with.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace fw {

class Object;
using ObjectRef = std::shared_ptr<Object>;  // empty reference == Nil
using String = std::string;                 // counted bytes, not NUL-terminated text

// Nothing (no result), Boolean, Int32, String, object reference.
using Value = std::variant<std::monostate, bool, int32_t, String, ObjectRef>;

// A handler's answer taken as a Boolean: a Boolean as it is, an integer by its
// lowest bit, anything else False.
inline bool AsBoolean(const Value& answer) {
  if (const auto* b = std::get_if<bool>(&answer)) return *b;
  if (const auto* i = std::get_if<int32_t>(&answer)) return (*i & 1) != 0;
  return false;
}

}  // namespace fw
