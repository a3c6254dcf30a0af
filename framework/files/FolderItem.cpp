#include "framework/files/FolderItem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>

namespace fw {

std::shared_ptr<FolderItem> FolderItem::Child(const String& name) const {
  // A child never lies outside its folder, and the kernel would cut a name at NUL.
  if (name.empty() || name == "." || name == ".." || name.find_first_of(String("/\0", 2)) != String::npos)
    return nullptr;
  return std::make_shared<FolderItem>(path_ / name);
}

bool FolderItem::Exists() const {
  std::error_code error;
  // Not following a last symbolic link: a dangling link is still something there.
  return std::filesystem::exists(std::filesystem::symlink_status(path_, error));
}

std::shared_ptr<TextInputStream> FolderItem::OpenAsTextFile() const {
  // O_NONBLOCK so that opening a FIFO cannot hang; everything but a regular file
  // (FIFOs, devices such as /dev/zero that never end) is refused before reading,
  // and so is a file too large to be one of ours (a sparse one costs nothing to make).
  const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uintmax_t>(info.st_size) > kMaxTextFileBytes) {
    close(fd);
    return nullptr;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  return std::make_shared<TextInputStream>(fd);
}

}  // namespace fw
