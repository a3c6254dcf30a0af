#pragma once
// Runs the program's whole life in the test process on the fake platform, as
// main() does, with temporary XDG folders.
#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/FakePlatform.h"

namespace fake {

// A temporary folder removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Points XDG_CONFIG_HOME (and HOME) at folders below a temporary one while it lives.
class TempXdg {
 public:
  TempXdg();
  ~TempXdg();
  std::filesystem::path Config() const { return dir_.Path() / "config"; }
  void WriteConfigFile(const std::string& name, const std::string& content) const;
  std::string ReadConfigFile(const std::string& name) const;  // "<missing>" when absent

 private:
  TempDir dir_;
  std::string savedConfig_, savedHome_;
  bool hadConfig_ = false, hadHome_ = false;
};

// RuntimeInit, class set-up, _Main, finalize; returns RuntimeExit's result.
int32_t RunProgram();

}  // namespace fake
