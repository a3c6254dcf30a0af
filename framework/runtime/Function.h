#pragma once
// A named entry point that the runtime can call with dynamic arguments: the
// "target entry" handed to delegates, event bindings and menu handlers, and the
// implementation behind every virtual-table slot and member.
#include <concepts>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/runtime/Exceptions.h"
#include "framework/runtime/TypeSignature.h"
#include "framework/runtime/Value.h"

namespace fw {

class Function {
 public:
  // Called with arguments that already match `signature`.
  using Body = std::function<Value(ObjectRef self, std::span<const Value> args)>;

  Function(std::string name, TypeSignature signature, Body body)
      : name_(std::move(name)), signature_(std::move(signature)), body_(std::move(body)) {}

  const std::string& Name() const { return name_; }
  const TypeSignature& Signature() const { return signature_; }

  // Checks the arguments against the signature before calling; a mismatch
  // throws TypeMismatchException and the body never runs.
  Value Invoke(ObjectRef self, std::span<const Value> args) const;

 private:
  std::string name_;
  TypeSignature signature_;
  Body body_;
};

// What the framework holds for a handler: the function alone, or null.
using TargetEntry = const Function*;

// How a member of a class record is called by name: checks, then calls.
using Invoker = Value (*)(const Function& target, ObjectRef self, std::span<const Value> args);
Value CheckedInvoker(const Function& target, ObjectRef self, std::span<const Value> args);

namespace detail {

template <class T>
T ValueAs(const Value& v) {
  if constexpr (std::is_same_v<T, ObjectRef>) {
    return std::get<ObjectRef>(v);
  } else if constexpr (requires { typename T::element_type; }) {
    return std::dynamic_pointer_cast<typename T::element_type>(std::get<ObjectRef>(v));
  } else {
    return std::get<T>(v);
  }
}

template <class R>
Value ToValue(R&& r) {
  if constexpr (requires { typename std::decay_t<R>::element_type; }) {
    return ObjectRef(std::forward<R>(r));
  } else {
    return Value(std::forward<R>(r));
  }
}

template <class R, class... A, std::size_t... I>
Value CallTyped(R (*fn)(ObjectRef, A...), ObjectRef self, std::span<const Value> args,
                std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    fn(std::move(self), ValueAs<std::decay_t<A>>(args[I])...);
    return {};
  } else {
    return ToValue(fn(std::move(self), ValueAs<std::decay_t<A>>(args[I])...));
  }
}

}  // namespace detail

// Wraps a C++ function `R fn(ObjectRef self, A...)` as a Function with the given
// member type signature text. The text must agree with the C++ parameter count.
template <class R, class... A>
Function MakeFunction(std::string name, std::string_view memberSignature, R (*fn)(ObjectRef, A...)) {
  TypeSignature sig = TypeSignature::FromMemberText(memberSignature);
  if (sig.parameters.size() != sizeof...(A) || sig.result.has_value() == std::is_void_v<R>) {
    throw TypeMismatchException("signature \"" + std::string(memberSignature) + "\" does not fit " + name);
  }
  return Function(std::move(name), std::move(sig), [fn](ObjectRef self, std::span<const Value> args) {
    return detail::CallTyped(fn, std::move(self), args, std::index_sequence_for<A...>{});
  });
}

}  // namespace fw
