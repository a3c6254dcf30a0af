/*
 * Turns the text of a callable's type into a TypeSignature and back, in member form and delegate
 * form, and checks runtime values against a single type. The member parser walks a shared position
 * through ReadCode, while the delegate parser cuts out names for FromTypeName. Bad input in either
 * ends in Malformed. Because both notations meet in the same TypeCode values, a signature read
 * from one form can be compared with, or written as, the other.
 */
#include "framework/runtime/TypeSignature.h"

#include <cctype>

#include "framework/runtime/ClassRecord.h"
#include "framework/runtime/Exceptions.h"
#include "framework/runtime/Object.h"

namespace fw {
namespace {

// Callers pass the whole signature, not the failing piece, so the message shows it in context.
// Being noreturn lets ReadCode end on this call without a return value.
[[noreturn]] void Malformed(std::string_view text) {
  throw TypeMismatchException("malformed type signature \"" + std::string(text) + "\"");
}

// The first character must be a letter; digits, '_' and '.' may only follow. The casts matter
// because the cctype functions are undefined for negative char values.
bool IsIdentifier(std::string_view s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
  }
  return true;
}

// Reads one member-form code at `pos`; advances past it.
TypeCode ReadCode(std::string_view text, std::size_t& pos) {
  // Codes follow each other without separators, so each branch must advance `pos` by exactly what
  // it read. No code is a prefix of another, so the order of the tests is free.
  auto rest = text.substr(pos);
  if (rest.starts_with("b")) {
    pos += 1;
    return {TypeCode::Kind::Boolean, {}};
  }
  if (rest.starts_with("s")) {
    pos += 1;
    return {TypeCode::Kind::String, {}};
  }
  if (rest.starts_with("i4")) {
    pos += 2;
    return {TypeCode::Kind::Int32, {}};
  }
  if (rest.starts_with("o<")) {
    auto close = rest.find('>');
    if (close == std::string_view::npos) Malformed(text);
    // In "o<Control>" the '>' is at 9, so the name is the 7 characters from 2 and `pos` moves on
    // by 10. "o<>" gives an empty name, which is refused.
    auto name = rest.substr(2, close - 2);
    if (!IsIdentifier(name)) Malformed(text);
    pos += close + 1;
    return {TypeCode::Kind::Object, std::string(name)};
  }
  Malformed(text);
}

TypeCode FromTypeName(std::string_view name, std::string_view text) {
  if (name == "Boolean") return {TypeCode::Kind::Boolean, {}};
  if (name == "String") return {TypeCode::Kind::String, {}};
  // "Integer" is accepted as a second spelling but not kept: TypeName writes "Int32" for it.
  if (name == "Int32" || name == "Integer") return {TypeCode::Kind::Int32, {}};
  if (!IsIdentifier(name)) Malformed(text);
  return {TypeCode::Kind::Object, std::string(name)};
}

}  // namespace

std::string TypeCode::Code() const {
  switch (kind) {
    case Kind::Boolean: return "b";
    case Kind::Int32: return "i4";
    case Kind::String: return "s";
    case Kind::Object: return "o<" + className + ">";
  }
  return {};
}

std::string TypeCode::TypeName() const {
  switch (kind) {
    case Kind::Boolean: return "Boolean";
    case Kind::Int32: return "Int32";
    case Kind::String: return "String";
    case Kind::Object: return className;
  }
  return {};
}

// The match is exact, with no conversion between Boolean and Int32, and a value holding nothing
// fits no type.
bool TypeCode::Accepts(const Value& value) const {
  switch (kind) {
    case Kind::Boolean: return std::holds_alternative<bool>(value);
    case Kind::Int32: return std::holds_alternative<int32_t>(value);
    case Kind::String: return std::holds_alternative<String>(value);
    case Kind::Object: {
      const auto* object = std::get_if<ObjectRef>(&value);
      if (!object) return false;
      if (!*object) return true;  // Nil stands for any class
      // Climbs from the object's own class to the root, comparing names rather than record
      // addresses, so an instance of a subclass is accepted.
      for (const ClassRecord* c = &(*object)->Class(); c; c = c->parent) {
        if (c->name == className) return true;
      }
      return false;
    }
  }
  return false;
}

TypeSignature TypeSignature::FromMemberText(std::string_view text) {
  if (!text.starts_with("%")) Malformed(text);
  TypeSignature sig;
  std::size_t pos = 1;
  // For "%b%s" the result code moves `pos` from 1 to 2, the second '%' is skipped, and "s" is read
  // as the one parameter. In "%%" the result stays unset, meaning none.
  if (pos < text.size() && text[pos] != '%') sig.result = ReadCode(text, pos);
  if (pos >= text.size() || text[pos] != '%') Malformed(text);
  ++pos;
  while (pos < text.size()) sig.parameters.push_back(ReadCode(text, pos));
  return sig;
}

TypeSignature TypeSignature::FromDelegateText(std::string_view text) {
  // "(", each parameter type between blanks, ")", then optionally " as " Type.
  if (!text.starts_with("(")) Malformed(text);
  auto close = text.find(')');
  if (close == std::string_view::npos) Malformed(text);
  TypeSignature sig;
  auto inner = text.substr(1, close - 1);
  // Exactly two blanks mean no parameters; "()" and "( )" are malformed.
  if (inner != "  ") {
    // " A , B " : parameters separated by commas, each between blanks.
    if (inner.size() < 3 || inner.front() != ' ' || inner.back() != ' ') Malformed(text);
    auto list = inner.substr(1, inner.size() - 2);
    std::size_t start = 0;
    while (true) {
      // The separator is a comma directly followed by one blank, as DelegateText writes it. For
      // "String, Int32" the comma is at 6 and the next name starts at 8.
      auto comma = list.find(", ", start);
      auto name =
          list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      sig.parameters.push_back(FromTypeName(name, text));
      if (comma == std::string_view::npos) break;
      start = comma + 2;
    }
  }
  auto tail = text.substr(close + 1);
  if (!tail.empty()) {
    if (!tail.starts_with(" as ")) Malformed(text);
    // A tail of just " as " leaves an empty name, which FromTypeName rejects.
    sig.result = FromTypeName(tail.substr(4), text);
  }
  return sig;
}

std::string TypeSignature::MemberText() const {
  std::string text = "%" + (result ? result->Code() : "") + "%";
  for (const auto& p : parameters) text += p.Code();
  return text;
}

std::string TypeSignature::DelegateText() const {
  std::string text = "(";
  // Has to stay the same two blanks that FromDelegateText takes as an empty list.
  if (parameters.empty()) {
    text += "  ";
  } else {
    text += " ";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      if (i) text += ", ";
      text += parameters[i].TypeName();
    }
    text += " ";
  }
  text += ")";
  if (result) text += " as " + result->TypeName();
  return text;
}

std::string DescribeValue(const Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        // The final branch is for ObjectRef and gives the object's actual class, so an alternative
        // added to Value needs its own branch here.
        if constexpr (std::is_same_v<T, std::monostate>)
          return "nothing";
        else if constexpr (std::is_same_v<T, bool>)
          return "Boolean";
        else if constexpr (std::is_same_v<T, int32_t>)
          return "Int32";
        else if constexpr (std::is_same_v<T, String>)
          return "String";
        else
          return v ? v->Class().name : "Nil";
      },
      value);
}

}  // namespace fw
