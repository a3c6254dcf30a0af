#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "framework/files/FolderItem.h"

namespace fw {

namespace {

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && *found->pw_dir != '\0')
    return found->pw_dir;
  return {};
}

bool IsDirectory(const std::filesystem::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes the folder and its missing parents, each private to the user.
bool MakeFolders(const std::filesystem::path& folder) {
  std::filesystem::path prefix;
  for (const std::filesystem::path& part : folder) {
    prefix /= part;
    if (part.empty() || part == "/") continue;
    if (mkdir(prefix.c_str(), 0700) == 0) {
      (void)chmod(prefix.c_str(), 0700);  // exact, whatever the umask
    } else if (errno != EEXIST || !IsDirectory(prefix)) {
      return false;
    }
  }
  return IsDirectory(folder);
}

}  // namespace

std::filesystem::path ConfigurationFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && *config == '/') return config;
  const std::filesystem::path home = HomeFolder();
  if (home.empty()) return {};
  return home / ".config";
}

namespace SpecialFolder {

FolderItemRef Preferences() {
  const std::filesystem::path folder = ConfigurationFolder();
  if (folder.empty()) return nullptr;
  if (!IsDirectory(folder) && !MakeFolders(folder)) return nullptr;
  return std::make_shared<FolderItem>(folder);
}

}  // namespace SpecialFolder

}  // namespace fw
