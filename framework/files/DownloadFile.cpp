#include "framework/files/DownloadFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "framework/runtime/ProgramIdentity.h"

namespace fw {

namespace {

constexpr const char* kFallbackName = "download";
constexpr int kMaxNumbered = 1000;
// Room for " (999)" within the usual 255-byte limit of a file name.
constexpr std::size_t kMaxNameBytes = 240;

bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Cuts at a character boundary, keeping the extension where it is short.
std::string Shorten(const std::string& name) {
  if (name.size() <= kMaxNameBytes) return name;
  std::string ext;
  const auto dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0 && name.size() - dot <= 16) ext = name.substr(dot);
  std::size_t keep = kMaxNameBytes - ext.size();
  while (keep > 0 && IsUtf8Continuation(static_cast<unsigned char>(name[keep]))) --keep;
  return name.substr(0, keep) + ext;
}

// "report.pdf" -> "report (n).pdf"; a name without an extension gets the number last.
std::string Numbered(const std::string& name, int n) {
  const auto dot = name.rfind('.');
  const std::string suffix = " (" + std::to_string(n) + ")";
  if (dot == std::string::npos || dot == 0) return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}

std::string Candidate(const std::string& safe, int n) { return n == 0 ? safe : Numbered(safe, n); }

std::error_code LastError() { return {errno, std::generic_category()}; }

enum class Move { kDone, kNameTaken, kUnsupported, kFailed };

// Moves `from` to `to` unless something, even a dangling link, is at `to`.
Move MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Move::kDone;
  if (errno == EEXIST) return Move::kNameTaken;
  if (errno != EINVAL && errno != ENOSYS) return Move::kFailed;
  // A file system without that rename: a second hard link never replaces either.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return Move::kDone;
  }
  if (errno == EEXIST) return Move::kNameTaken;
  const bool noLinks = errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS;
  return noLinks ? Move::kUnsupported : Move::kFailed;
}

}  // namespace

std::string SafeDownloadName(const std::string& suggested) {
  // Only what follows the last folder separator of either kind.
  const auto slash = suggested.find_last_of("/\\");
  std::string name = slash == std::string::npos ? suggested : suggested.substr(slash + 1);
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '_';
  }
  const auto first = name.find_first_not_of(". ");
  name = first == std::string::npos ? std::string() : name.substr(first);
  const auto last = name.find_last_not_of(' ');
  name = last == std::string::npos ? std::string() : name.substr(0, last + 1);
  if (name.empty()) return kFallbackName;
  return Shorten(name);
}

std::optional<std::filesystem::path> CreateDownloadFile(const std::filesystem::path& folder,
                                                        const std::string& name) {
  const std::string safe = SafeDownloadName(name);
  for (int n = 0; n <= kMaxNumbered; ++n) {
    std::filesystem::path candidate = folder / Candidate(safe, n);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return candidate;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

std::filesystem::path MakePrivateDownloadFolder(const std::filesystem::path& folder, std::error_code& error) {
  std::string pattern = (folder / ("." + CurrentProgramIdentity().name + "-download-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    error = LastError();
    return {};
  }
  error.clear();
  return pattern;
}

std::filesystem::path MoveDownloadIntoFolder(const std::filesystem::path& file,
                                             const std::filesystem::path& folder, const std::string& name,
                                             std::error_code& error) {
  const std::string safe = SafeDownloadName(name);
  error = std::make_error_code(std::errc::file_exists);
  for (int n = 0; n <= kMaxNumbered; ++n) {
    std::filesystem::path candidate = folder / Candidate(safe, n);
    switch (MoveWithoutReplacing(file, candidate)) {
      case Move::kDone: error.clear(); return candidate;
      case Move::kNameTaken: continue;
      case Move::kFailed: error = LastError(); return {};
      case Move::kUnsupported: {
        // Neither kind of move: the file goes over an empty one made for it alone.
        const auto placeholder = CreateDownloadFile(folder, safe);
        if (!placeholder) {
          error = LastError();
          return {};
        }
        if (::rename(file.c_str(), placeholder->c_str()) == 0) {
          error.clear();
          return *placeholder;
        }
        error = LastError();
        ::unlink(placeholder->c_str());
        return {};
      }
    }
  }
  return {};
}

void RemovePrivateDownloadFolder(const std::filesystem::path& privateFolder, std::error_code& error) {
  // Only plain entries: the engine makes no folders in it, and none is followed.
  if (DIR* dir = ::opendir(privateFolder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
  }
  if (::rmdir(privateFolder.c_str()) == 0) {
    error.clear();
  } else {
    error = LastError();
  }
}

}  // namespace fw
