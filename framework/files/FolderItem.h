#pragma once
// Files and folders as the program sees them: the preferences folder, items in
// it, and whole-text streams. Nil is an empty shared_ptr.
#include <filesystem>
#include <memory>
#include <string>

#include "framework/runtime/Value.h"

namespace fw {

class TextInputStream;
class TextOutputStream;

class FolderItem {
 public:
  explicit FolderItem(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& Path() const { return path_; }

  // The item `name` directly inside this folder, whether or not it exists. Nil for
  // a name that is empty, ".", "..", or holds "/" or a NUL byte.
  std::shared_ptr<FolderItem> Child(const String& name) const;
  bool Exists() const;
  // Nil when the item is no regular file that can be opened for reading.
  std::shared_ptr<TextInputStream> OpenAsTextFile() const;
  // A stream whose text replaces the file whole when it is closed: it writes to a
  // new file beside the target and renames it over the target at Close. Nil when
  // that new file cannot be made.
  std::shared_ptr<TextOutputStream> CreateTextFile() const;

 private:
  std::filesystem::path path_;
};
using FolderItemRef = std::shared_ptr<FolderItem>;

class TextInputStream {
 public:
  explicit TextInputStream(int fd) : fd_(fd) {}
  ~TextInputStream();
  TextInputStream(const TextInputStream&) = delete;
  TextInputStream& operator=(const TextInputStream&) = delete;

  // The rest of the file's bytes as they are (no encoding applied). A failed read
  // raises nothing; it gives what was read before it.
  String ReadAll();
  void Close();

 private:
  int fd_;
};

class TextOutputStream {
 public:
  TextOutputStream(int fd, std::filesystem::path temporary, std::filesystem::path target)
      : fd_(fd), temporary_(std::move(temporary)), target_(std::move(target)) {}
  // An unclosed stream leaves the target as it was.
  ~TextOutputStream();
  TextOutputStream(const TextOutputStream&) = delete;
  TextOutputStream& operator=(const TextOutputStream&) = delete;

  // Writes the text, no line end. Failures raise nothing; they are reported on
  // standard error, and the target is then left as it was at Close.
  void Write(const String& text);
  // Flushes, syncs and renames the new file over the target.
  void Close();

 private:
  int fd_;
  std::filesystem::path temporary_;
  std::filesystem::path target_;
  bool failed_ = false;
};

// Where the user's configuration folder is ($XDG_CONFIG_HOME when absolute, else
// ~/.config), whether or not it exists; empty when there is no home folder.
std::filesystem::path ConfigurationFolder();

namespace SpecialFolder {
// The user's configuration folder, created with mode 0700 when missing; Nil when
// it cannot be had.
FolderItemRef Preferences();
}  // namespace SpecialFolder

}  // namespace fw
