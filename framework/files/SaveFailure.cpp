/*
 * Turns an errno value, which callers must capture before another call changes it, into text.
 */
#include "framework/files/SaveFailure.h"

#include <system_error>

#include "framework/runtime/Diagnostic.h"

namespace fw {

void ReportSaveFailure(const std::filesystem::path& file, int error) {
  ReportProblem("cannot save %s: %s", file.c_str(), std::generic_category().message(error).c_str());
}

}  // namespace fw
