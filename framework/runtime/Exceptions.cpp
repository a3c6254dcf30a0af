/*
 * Raises the exception for an operation on a null object.
 */
#include "framework/runtime/Exceptions.h"

namespace fw {

void RaiseNilObjectException() { throw NilObjectException("an operation was called on a Nil object"); }

}  // namespace fw
