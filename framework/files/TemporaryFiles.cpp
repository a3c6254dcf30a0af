#include "framework/files/TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fw {

namespace {

constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kSuffixLength = 6;
// A save takes a moment; a new file older than this was left by one that was cut short.
constexpr time_t kInProgressSeconds = 60;

bool InAlphabet(char c) { return c != '\0' && std::strchr(kAlphabet, c) != nullptr; }

// Letters or digits that make a new file's name unlikely to be taken.
std::string RandomSuffix() {
  static std::atomic<uint64_t> counter{0};
  uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    bits = (static_cast<uint64_t>(now.tv_nsec) << 20) ^ static_cast<uint64_t>(getpid()) ^
           (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
  }
  std::string suffix;
  for (std::size_t i = 0; i < kSuffixLength; ++i) {
    suffix += kAlphabet[bits % (sizeof kAlphabet - 1)];
    bits /= sizeof kAlphabet - 1;
  }
  return suffix;
}

// Whether `candidate` has that form for the target named `name`.
bool IsTemporaryNameOf(const std::string& candidate, const std::string& name) {
  const std::string stem = "." + name + ".";
  if (candidate.size() != stem.size() + kSuffixLength || candidate.compare(0, stem.size(), stem) != 0)
    return false;
  for (std::size_t i = stem.size(); i < candidate.size(); ++i) {
    if (!InAlphabet(candidate[i])) return false;
  }
  return true;
}

}  // namespace

std::string NewTemporaryName(const std::string& name) { return "." + name + "." + RandomSuffix(); }

void RemoveLeftoverTemporaries(const std::filesystem::path& folder, const std::string& name) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const int fd = dirfd(dir);
  std::vector<std::string> leftovers;
  while (const dirent* entry = readdir(dir)) {
    if (IsTemporaryNameOf(entry->d_name, name)) leftovers.emplace_back(entry->d_name);
  }
  // Looked at, never followed: a link of that name is not ours to remove. A file
  // written to in the last minute may be another process's save in progress.
  const time_t now = time(nullptr);
  for (const std::string& leftover : leftovers) {
    struct stat info {};
    if (fstatat(fd, leftover.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
        now - info.st_mtime >= kInProgressSeconds)
      (void)unlinkat(fd, leftover.c_str(), 0);
  }
  closedir(dir);
}

}  // namespace fw
