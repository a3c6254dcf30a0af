#pragma once
// Where a file that a page offers for download is saved. The page chooses the
// name, so the name is made harmless and the file never replaces one that exists.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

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

// The web engine writes a download beside its destination under names of its own
// and moves what stands there aside. So it writes inside a new folder of its own
// in `folder` (".<program name>-download-XXXXXX", mode 0700), where nothing else is.
// Gives an empty path and sets `error` when the folder cannot be made.
std::filesystem::path MakePrivateDownloadFolder(const std::filesystem::path& folder, std::error_code& error);

// Moves the finished download `file` into `folder` under the first free name of
// those that CreateDownloadFile tries, never replacing anything there (a link
// included). Gives the new path; an empty one, with `error` set, when it cannot.
std::filesystem::path MoveDownloadIntoFolder(const std::filesystem::path& file,
                                             const std::filesystem::path& folder, const std::string& name,
                                             std::error_code& error);

// Removes a private download folder with the files the engine left in it.
void RemovePrivateDownloadFolder(const std::filesystem::path& privateFolder, std::error_code& error);

}  // namespace fw
