#include "framework/ui/gtk/ToolkitConfigFolder.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "framework/files/FolderItem.h"

namespace fw::ui::gtk {
namespace {

bool ExistsButIsNoFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// A path that does not exist and that no one else can make: a name inside a new
// folder only this user can write to (removed again at exit). A guessable path
// in the shared temporary folder could be made by another user, whose files GLib
// would then read as this user's configuration.
std::string PrivateAbsentPath() {
  static std::string folder;
  std::string pattern = std::string(g_get_tmp_dir()) + "/pellorin-no-config-XXXXXX";
  if (!mkdtemp(pattern.data())) return {};
  folder = pattern;
  std::atexit([] { rmdir(folder.c_str()); });
  return folder + "/absent";
}

}  // namespace

void KeepToolkitConfigFolderUsable() {
  if (!ExistsButIsNoFolder(ConfigurationFolder())) return;
  const std::string absent = PrivateAbsentPath();
  if (absent.empty()) return;

  std::optional<std::string> saved;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) saved = xdg;
  setenv("XDG_CONFIG_HOME", absent.c_str(), 1);
  (void)g_get_user_config_dir();  // GLib keeps the first answer for the process's life
  if (saved) {
    setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace fw::ui::gtk
