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

}  // namespace fw
