#include "framework/runtime/Delegate.h"

#include <vector>

namespace fw {
namespace {

void CheckArguments(const Delegate& d, std::span<const Value> args) {
  const auto& params = d.Signature().parameters;
  if (args.size() != params.size()) {
    throw TypeMismatchException("delegate \"" + d.Signature().DelegateText() + "\" given " +
                                std::to_string(args.size()) + " argument(s)");
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!params[i].Accepts(args[i])) {
      throw TypeMismatchException("delegate \"" + d.Signature().DelegateText() + "\": argument " +
                                  std::to_string(i + 1) + " must be " + params[i].TypeName() + ", given " +
                                  DescribeValue(args[i]));
    }
  }
}

}  // namespace

DelegateRef RuntimeCreateDelegate(DelegateInvoker invoker, TargetEntry target, ObjectRef bound,
                                  const std::string& signatureText) {
  if (!invoker || !target) return nullptr;
  TypeSignature signature;
  try {
    signature = TypeSignature::FromDelegateText(signatureText);
  } catch (const TypeMismatchException&) {
    return nullptr;
  }
  // The delegate's parameters must be the target's; its result may be narrower
  // (an invoker that answers a Boolean from an integer result, say).
  if (signature.parameters != target->Signature().parameters ||
      signature.result.has_value() != target->Signature().result.has_value()) {
    return nullptr;
  }
  return std::make_shared<Delegate>(invoker, target, std::move(bound), std::move(signature));
}

namespace DelegateInvokers {

Value Invoke(const Delegate& d, std::span<const Value> args) {
  CheckArguments(d, args);
  return d.Target()->Invoke(d.Bound(), args);
}

Value InvokeBoolean(const Delegate& d, std::span<const Value> args) {
  Value result = Invoke(d, args);
  if (const auto* b = std::get_if<bool>(&result)) return *b;
  if (const auto* i = std::get_if<int32_t>(&result)) return (*i & 1) != 0;
  return false;
}

}  // namespace DelegateInvokers
}  // namespace fw
