#pragma once
// Type signatures of callables, in the two notations the runtime uses:
//   member form   "%b%s"                 (result code between %, then parameter codes)
//   delegate form "( String ) as Boolean"
// Codes: "b" Boolean, "i4" Int32, "s" String, "o<Class>" object of Class.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/runtime/Value.h"

namespace fw {

class ClassRecord;

struct TypeCode {
  enum class Kind { Boolean, Int32, String, Object };
  Kind kind = Kind::Boolean;
  std::string className;  // for Object only

  bool operator==(const TypeCode&) const = default;
  std::string Code() const;      // "b", "o<HTMLViewer>"
  std::string TypeName() const;  // "Boolean", "HTMLViewer"
  // True when `value` can stand where this type is expected (Nil for any object).
  bool Accepts(const Value& value) const;
};

struct TypeSignature {
  std::optional<TypeCode> result;
  std::vector<TypeCode> parameters;

  bool operator==(const TypeSignature&) const = default;
  // Both throw TypeMismatchException on malformed text.
  static TypeSignature FromMemberText(std::string_view text);
  static TypeSignature FromDelegateText(std::string_view text);
  std::string MemberText() const;
  std::string DelegateText() const;
};

// Describes a value's type for error messages: "Boolean", "Nil", "TextField", ...
std::string DescribeValue(const Value& value);

}  // namespace fw
