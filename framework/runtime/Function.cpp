/*
 * Checks a dynamic call's argument count, then each argument's type, and only then runs the body,
 * so a body can unpack its values relying on the signature.
 */
#include "framework/runtime/Function.h"

namespace fw {

Value Function::Invoke(ObjectRef self, std::span<const Value> args) const {
  const auto& params = signature_.parameters;
  if (args.size() != params.size()) {
    throw TypeMismatchException(name_ + " takes " + std::to_string(params.size()) + " argument(s), given " +
                                std::to_string(args.size()));
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!params[i].Accepts(args[i])) {
      // Positions in the message count from 1: a bad args[0] is argument 1.
      throw TypeMismatchException(name_ + ": argument " + std::to_string(i + 1) + " must be " +
                                  params[i].TypeName() + ", given " + DescribeValue(args[i]));
    }
  }
  return body_(std::move(self), args);
}

Value CheckedInvoker(const Function& target, ObjectRef self, std::span<const Value> args) {
  return target.Invoke(std::move(self), args);
}

}  // namespace fw
