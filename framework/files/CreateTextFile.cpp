#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "framework/files/FolderItem.h"
#include "framework/files/SaveFailure.h"
#include "framework/files/TemporaryFiles.h"

namespace fw {

namespace {

// A new file is the user's alone; one that replaces a regular file keeps that
// file's permissions, never its setuid, setgid or sticky bit, and never those of
// whatever a symbolic link in the target's place points to.
mode_t ModeOfNewFile(const std::filesystem::path& target) {
  struct stat info {};
  if (lstat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 0777;
  return 0600;
}

}  // namespace

std::shared_ptr<TextOutputStream> FolderItem::CreateTextFile() const {
  const std::string name = path_.filename();
  if (name.empty()) {
    ReportSaveFailure(path_, EISDIR);
    return nullptr;
  }
  const std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : ".";
  RemoveLeftoverTemporaries(folder, name);
  const mode_t mode = ModeOfNewFile(path_);

  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path temporary = folder / NewTemporaryName(name);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
      if (errno == EEXIST || errno == EINTR) continue;
      ReportSaveFailure(path_, errno);
      return nullptr;
    }
    // Exact, whatever the umask.
    (void)fchmod(fd, mode);
    return std::make_shared<TextOutputStream>(fd, temporary, path_);
  }
  ReportSaveFailure(path_, EEXIST);
  return nullptr;
}

}  // namespace fw
