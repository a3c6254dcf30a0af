#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "framework/files/FolderItem.h"

namespace fw {

namespace {

// Six letters or digits that make a new file's name unlikely to be taken.
std::string RandomSuffix() {
  static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::atomic<uint64_t> counter{0};
  uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    bits = (static_cast<uint64_t>(now.tv_nsec) << 20) ^ static_cast<uint64_t>(getpid()) ^
           (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
  }
  std::string suffix;
  for (int i = 0; i < 6; ++i) {
    suffix += kAlphabet[bits % (sizeof kAlphabet - 1)];
    bits /= sizeof kAlphabet - 1;
  }
  return suffix;
}

}  // namespace

std::shared_ptr<TextOutputStream> FolderItem::CreateTextFile() const {
  const std::filesystem::path name = path_.filename();
  if (name.empty()) return nullptr;
  const std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : ".";

  // Like mkstemp, but created with 0666 so the kernel applies the umask (and any
  // default ACL) as for an ordinary new file; no process-wide umask juggling.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path temporary =
        folder / ("." + name.string() + "." + RandomSuffix());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
      if (errno == EEXIST || errno == EINTR) continue;
      return nullptr;
    }
    // Replacing a file must not change who may read it.
    struct stat target {};
    if (stat(path_.c_str(), &target) == 0 && S_ISREG(target.st_mode))
      (void)fchmod(fd, target.st_mode & 07777);
    return std::make_shared<TextOutputStream>(fd, temporary, path_);
  }
  return nullptr;
}

}  // namespace fw
