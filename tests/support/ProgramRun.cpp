/*
 * Runs the program inside the test process, against folders that vanish afterwards. A TempXdg must
 * exist before RunProgram so that the program's lookups see the redirected environment, and it
 * restores the old values when it goes.
 */
#include "tests/support/ProgramRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/Startup.h"

namespace fake {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pellorin-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have taken permissions away from the folder; without them its contents could not be
  // removed. The error codes keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ec);
  std::filesystem::remove_all(path_, ec);
}

TempXdg::TempXdg() {
  // The flag tells an unset variable from an empty one, so the destructor knows whether to restore
  // or unset it.
  if (const char* v = std::getenv("XDG_CONFIG_HOME")) hadConfig_ = true, savedConfig_ = v;
  if (const char* v = std::getenv("HOME")) hadHome_ = true, savedHome_ = v;
  setenv("XDG_CONFIG_HOME", Config().c_str(), 1);
  setenv("HOME", (dir_.Path() / "home").c_str(), 1);
}

TempXdg::~TempXdg() {
  if (hadConfig_)
    setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  if (hadHome_)
    setenv("HOME", savedHome_.c_str(), 1);
  else
    unsetenv("HOME");
}

void TempXdg::WriteConfigFile(const std::string& name, const std::string& content) const {
  std::filesystem::create_directories(Config());
  std::ofstream(Config() / name, std::ios::binary) << content;
}

std::string TempXdg::ReadConfigFile(const std::string& name) const {
  std::ifstream in(Config() / name, std::ios::binary);
  if (!in) return "<missing>";
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int32_t RunProgram() {
  fw::RuntimeInit();
  initialize();
  _Main();
  finalize();
  return fw::RuntimeExit();
}

}  // namespace fake
