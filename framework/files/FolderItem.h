#pragma once
// Files and folders as the program sees them: the preferences folder, items in
// it, and whole-text streams. Nil is an empty shared_ptr.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/runtime/Value.h"

namespace fw {

class TextInputStream;
class TextOutputStream;

// Text files here are small settings: a larger one counts as one that cannot be
// opened, and a stream gives no more than this of a file that grows while open.
constexpr std::size_t kMaxTextFileBytes = std::size_t{64} * 1024;

class FolderItem {
 public:
  explicit FolderItem(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& Path() const { return path_; }

  // The item `name` directly inside this folder, whether or not it exists. Nil for
  // a name that is empty, ".", "..", or holds "/" or a NUL byte.
  std::shared_ptr<FolderItem> Child(const String& name) const;
  bool Exists() const;
  // Nil when the item is no regular file that can be opened for reading, or is
  // larger than kMaxTextFileBytes.
  std::shared_ptr<TextInputStream> OpenAsTextFile() const;
  // A stream whose text replaces the file whole when it is closed: it writes to a
  // new file beside the target and renames it over the target at Close. The new
  // file has mode 0600, or the permissions of the regular file it replaces; new
  // files left behind by an earlier save that was cut short are removed. Nil when
  // that new file cannot be made; the reason is then on standard error.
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

  // The rest of the file's bytes as they are (no encoding applied), up to
  // kMaxTextFileBytes over the stream's life. A failed read raises nothing; it
  // gives what was read before it.
  String ReadAll();
  void Close();

 private:
  int fd_;
  std::size_t left_ = kMaxTextFileBytes;
};

class TextOutputStream {
 public:
  TextOutputStream(int fd, std::filesystem::path temporary, std::filesystem::path target)
      : fd_(fd), temporary_(std::move(temporary)), target_(std::move(target)) {}
  // An unclosed stream leaves the target as it was.
  ~TextOutputStream();
  TextOutputStream(const TextOutputStream&) = delete;
  TextOutputStream& operator=(const TextOutputStream&) = delete;

  // Writes the text, no line end. Failures raise nothing; the first is reported
  // on standard error, and the target is then left as it was at Close.
  void Write(const String& text);
  // Flushes, syncs and renames the new file over the target; a failure is
  // reported on standard error, once for the file.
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
// Likewise the user's data folder ($XDG_DATA_HOME, else ~/.local/share) and cache
// folder ($XDG_CACHE_HOME, else ~/.cache).
std::filesystem::path DataFolder();
std::filesystem::path CacheFolder();

namespace SpecialFolder {
// The user's configuration folder, created with mode 0700 when missing; Nil when
// it cannot be had.
FolderItemRef Preferences();
}  // namespace SpecialFolder

}  // namespace fw
