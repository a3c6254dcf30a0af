#pragma once
// The one line on standard error that says a file could not be saved, and why.
#include <filesystem>

namespace fw {

// "<program name>: cannot save <file>: <the system's error text for error>".
void ReportSaveFailure(const std::filesystem::path& file, int error);

}  // namespace fw
