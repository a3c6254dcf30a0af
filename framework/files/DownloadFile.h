#pragma once
// Where a file that a page offers for download is saved. The page chooses the
// name, so the name is made harmless and the file never replaces one that exists.
#include <filesystem>
#include <optional>
#include <string>

namespace fw {

// The page's suggested name as one plain file name: no folder part, no control
// bytes, no leading dots (a download never becomes a hidden file), never empty.
std::string SafeDownloadName(const std::string& suggested);

// Makes a new, empty file for a download named `name` in `folder` and gives its
// path: "name.ext", else "name (1).ext", "name (2).ext" ... The file is created
// exclusively, so nothing that exists is ever opened or replaced. Nothing when no
// such file can be made.
std::optional<std::filesystem::path> CreateDownloadFile(const std::filesystem::path& folder,
                                                        const std::string& name);

}  // namespace fw
