#include "framework/runtime/Delegate.h"

namespace fw {

DelegateRef RuntimeCreateDelegate(DelegateInvoker invoker, TargetEntry target, ObjectRef bound,
                                  const std::string& signatureText) {
  if (!invoker || !target) return nullptr;
  TypeSignature signature;
  try {
    signature = TypeSignature::FromDelegateText(signatureText);
  } catch (const TypeMismatchException&) {
    return nullptr;
  }
  // The delegate's parameters must be the target's, so the target's own check
  // of its arguments is the delegate's; its result may be narrower (an invoker
  // that answers a Boolean from an integer result, say).
  if (signature.parameters != target->Signature().parameters ||
      signature.result.has_value() != target->Signature().result.has_value()) {
    return nullptr;
  }
  return std::make_shared<Delegate>(invoker, target, std::move(bound), std::move(signature));
}

namespace DelegateInvokers {

Value Invoke(const Delegate& d, std::span<const Value> args) { return d.Target()->Invoke(d.Bound(), args); }

Value InvokeBoolean(const Delegate& d, std::span<const Value> args) { return AsBoolean(Invoke(d, args)); }

}  // namespace DelegateInvokers
}  // namespace fw
