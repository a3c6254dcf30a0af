#pragma once
// The framework's exception classes. Each names its class, which is what the
// unhandled-exception path reports.
#include <stdexcept>
#include <string>

namespace fw {

class RuntimeException : public std::runtime_error {
 public:
  explicit RuntimeException(const std::string& message) : std::runtime_error(message) {}
  virtual const char* ClassName() const { return "RuntimeException"; }
};

// The argument names a class; it cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define FW_EXCEPTION_CLASS(Name)                                                     \
  class Name : public RuntimeException {                                             \
   public:                                                                           \
    explicit Name(const std::string& message = #Name) : RuntimeException(message) {} \
    const char* ClassName() const override { return #Name; }                         \
  };
// NOLINTEND(bugprone-macro-parentheses)

FW_EXCEPTION_CLASS(NilObjectException)
FW_EXCEPTION_CLASS(IllegalCastException)
FW_EXCEPTION_CLASS(TypeMismatchException)
FW_EXCEPTION_CLASS(LayoutListException)
FW_EXCEPTION_CLASS(UnsupportedOperationException)

#undef FW_EXCEPTION_CLASS

[[noreturn]] void RaiseNilObjectException();

}  // namespace fw
