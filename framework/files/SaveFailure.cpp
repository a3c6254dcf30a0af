#include "framework/files/SaveFailure.h"

#include <cstdio>
#include <system_error>

namespace fw {

void ReportSaveFailure(const std::filesystem::path& file, int error) {
  std::fprintf(stderr, "pellorin: cannot save %s: %s\n", file.c_str(),
               std::generic_category().message(error).c_str());
}

}  // namespace fw
