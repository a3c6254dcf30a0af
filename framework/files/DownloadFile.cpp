#include "framework/files/DownloadFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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
    const std::filesystem::path candidate = folder / (n == 0 ? safe : Numbered(safe, n));
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return candidate;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace fw
