#include <unistd.h>

#include <cerrno>

#include "framework/files/FolderItem.h"

namespace fw {

TextInputStream::~TextInputStream() { Close(); }

String TextInputStream::ReadAll() {
  String text;
  if (fd_ < 0) return text;
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(fd_, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;  // end of file, or an error: keep what was read
    text.append(buffer, static_cast<size_t>(count));
  }
  return text;
}

void TextInputStream::Close() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

}  // namespace fw
