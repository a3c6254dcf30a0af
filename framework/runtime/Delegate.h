#pragma once
// Delegates: a target entry with an invoker, an optional bound object and the
// delegate's signature text. The framework is handed only the target entry.
#include <memory>
#include <span>
#include <string>

#include "framework/runtime/Function.h"
#include "framework/runtime/Object.h"
#include "framework/runtime/TypeSignature.h"

namespace fw {

class Delegate;
using DelegateInvoker = Value (*)(const Delegate& delegate, std::span<const Value> args);

class Delegate {
 public:
  Delegate(DelegateInvoker invoker, TargetEntry target, ObjectRef bound, TypeSignature signature)
      : invoker_(invoker), target_(target), bound_(std::move(bound)), signature_(std::move(signature)) {}

  TargetEntry Target() const { return target_; }
  const ObjectRef& Bound() const { return bound_; }
  const TypeSignature& Signature() const { return signature_; }
  Value Invoke(std::span<const Value> args) const { return invoker_(*this, args); }

 private:
  DelegateInvoker invoker_;
  TargetEntry target_;
  ObjectRef bound_;
  TypeSignature signature_;
};
using DelegateRef = std::shared_ptr<Delegate>;

// Nil when there is no invoker or target, or when the signature text is malformed
// or does not fit the target.
DelegateRef RuntimeCreateDelegate(DelegateInvoker invoker, TargetEntry target, ObjectRef bound,
                                  const std::string& signatureText);
// The target entry of a delegate; null for Nil.
inline TargetEntry DelegateTarget(const DelegateRef& d) { return d ? d->Target() : nullptr; }

// The generated invokers. Each calls the target with the bound object first and
// then the arguments, which the target checks against its signature (the
// delegate's parameters): a mismatch throws TypeMismatchException uncalled.
namespace DelegateInvokers {
// `Delegate.Invoke`: answers the target's result unchanged.
Value Invoke(const Delegate& delegate, std::span<const Value> args);
// Answers the lowest bit of the target's result as a Boolean.
Value InvokeBoolean(const Delegate& delegate, std::span<const Value> args);
}  // namespace DelegateInvokers

}  // namespace fw
