#include <unistd.h>

#include <cerrno>

#include "framework/files/FolderItem.h"
#include "framework/files/SaveFailure.h"
#include "framework/runtime/Diagnostic.h"

namespace fw {

TextOutputStream::~TextOutputStream() {
  // Never closed: the target keeps its old text.
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  unlink(temporary_.c_str());
}

void TextOutputStream::Write(const String& text) {
  if (fd_ < 0) {
    ReportProblem("cannot write %s: the file is already closed", target_.c_str());
    return;
  }
  if (failed_) return;  // already reported; the target will stay as it was
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t count = write(fd_, data, left);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      ReportSaveFailure(target_, count < 0 ? errno : EIO);
      failed_ = true;
      return;
    }
    data += count;
    left -= static_cast<size_t>(count);
  }
}

void TextOutputStream::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  if (failed_) {
    // The failed write was the file's one report.
    close(fd);
    unlink(temporary_.c_str());
    return;
  }
  // Synced before the rename, so a crash leaves either the old text or the new
  // one whole, never a half-written file.
  int error = 0;
  if (fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary_.c_str());
    ReportSaveFailure(target_, error);
  }
}

}  // namespace fw
