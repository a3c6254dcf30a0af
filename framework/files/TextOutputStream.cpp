#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "framework/files/FolderItem.h"

namespace fw {

namespace {

void ReportFailure(const char* what, const std::filesystem::path& file, int error) {
  std::fprintf(stderr, "Pellorin: %s %s: %s\n", what, file.c_str(),
               std::generic_category().message(error).c_str());
}

}  // namespace

TextOutputStream::~TextOutputStream() {
  // Never closed: the target keeps its old text.
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  unlink(temporary_.c_str());
}

void TextOutputStream::Write(const String& text) {
  if (fd_ < 0) {
    std::fprintf(stderr, "Pellorin: cannot write %s: the file is already closed\n",
                 target_.c_str());
    return;
  }
  if (failed_) return;  // already reported; the target will stay as it was
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t count = write(fd_, data, left);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      ReportFailure("cannot write", target_, count < 0 ? errno : EIO);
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
    close(fd);
    unlink(temporary_.c_str());
    std::fprintf(stderr, "Pellorin: %s not saved: an earlier write failed\n", target_.c_str());
    return;
  }
  // Synced before the rename, so a crash leaves either the old text or the new
  // one whole, never a half-written file.
  if (fsync(fd) != 0) {
    const int error = errno;
    close(fd);
    unlink(temporary_.c_str());
    ReportFailure("cannot save", target_, error);
    return;
  }
  if (close(fd) != 0) {
    const int error = errno;
    unlink(temporary_.c_str());
    ReportFailure("cannot save", target_, error);
    return;
  }
  if (rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    unlink(temporary_.c_str());
    ReportFailure("cannot save", target_, error);
  }
}

}  // namespace fw
