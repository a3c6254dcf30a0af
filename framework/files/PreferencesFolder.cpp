/*
 * Finds the user's configuration, data and cache folders and creates the first on demand. Each
 * path comes from its environment variable or else from a fallback under the home folder, and an
 * empty path means no home was found. Only Preferences touches the disk to make folders; the other
 * lookups just compute a path.
 */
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
  // sysconf gives -1 when the system states no size, and 16384 bytes are then used.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry, so found must be checked as well.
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
  // For "/home/u/.config" the prefix grows through "/", "/home", "/home/u" and "/home/u/.config";
  // the root is skipped, as is the empty part a trailing slash gives.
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

// $variable when it is an absolute path, else `fallback` under the home folder.
std::filesystem::path UserFolder(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  // A relative value is ignored, as it would depend on the working directory.
  if (value != nullptr && *value == '/') return value;
  const std::filesystem::path home = HomeFolder();
  if (home.empty()) return {};
  return home / fallback;
}

}  // namespace

std::filesystem::path ConfigurationFolder() { return UserFolder("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path DataFolder() { return UserFolder("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path CacheFolder() { return UserFolder("XDG_CACHE_HOME", ".cache"); }

namespace SpecialFolder {

FolderItemRef Preferences() {
  const std::filesystem::path folder = ConfigurationFolder();
  if (folder.empty()) return nullptr;
  if (!IsDirectory(folder) && !MakeFolders(folder)) return nullptr;
  return std::make_shared<FolderItem>(folder);
}

}  // namespace SpecialFolder

}  // namespace fw
