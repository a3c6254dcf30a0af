#pragma once
// The new files that a replacing save writes beside its target: ".<name>.XXXXXX",
// six letters or digits. A save that was killed leaves one behind; the next save
// of the same target removes it, so they never pile up.
#include <filesystem>
#include <string>

namespace fw {

// A fresh name of that form for the target named `name`.
std::string NewTemporaryName(const std::string& name);

// Removes the regular files in `folder` whose names have that form for `name` and
// that nothing has written to for a minute. Symbolic links and anything else are
// left alone.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder, const std::string& name);

}  // namespace fw
