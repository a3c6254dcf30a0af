#include "framework/runtime/ProgramIdentity.h"

#include <errno.h>  // program_invocation_short_name

#include <utility>

namespace fw {
namespace {

ProgramIdentity& Identity() {
  // Never destroyed: exit handlers may still report.
  static auto* const identity = new ProgramIdentity{program_invocation_short_name, {}};
  return *identity;
}

}  // namespace

void SetProgramIdentity(ProgramIdentity identity) { Identity() = std::move(identity); }

const ProgramIdentity& CurrentProgramIdentity() { return Identity(); }

}  // namespace fw
