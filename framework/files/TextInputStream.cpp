#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "framework/files/FolderItem.h"

namespace fw {

TextInputStream::~TextInputStream() { Close(); }

String TextInputStream::ReadAll() {
  String text;
  if (fd_ < 0) return text;
  char buffer[16384];
  // Never past the limit, also of a file that grew after it was opened.
  while (left_ > 0) {
    const ssize_t count = read(fd_, buffer, std::min(sizeof buffer, left_));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;  // end of file, or an error: keep what was read
    text.append(buffer, static_cast<size_t>(count));
    left_ -= static_cast<size_t>(count);
  }
  return text;
}

void TextInputStream::Close() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

}  // namespace fw
