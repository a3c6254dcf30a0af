#include "framework/ui/gtk/ToolkitConfigFolder.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace fw::ui::gtk {
namespace {

// The folder GLib would take, by its own rules.
std::string ConfigFolderByGLibRules() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && g_path_is_absolute(xdg)) return xdg;
  gchar* path = g_build_filename(g_get_home_dir(), ".config", nullptr);
  std::string result = path;
  g_free(path);
  return result;
}

bool ExistsButIsNoFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

void KeepToolkitConfigFolderUsable() {
  if (!ExistsButIsNoFolder(ConfigFolderByGLibRules())) return;

  std::optional<std::string> saved;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) saved = xdg;
  const std::string absent = std::string(g_get_tmp_dir()) + "/pellorin-no-config-" + std::to_string(getuid());
  setenv("XDG_CONFIG_HOME", absent.c_str(), 1);
  (void)g_get_user_config_dir();  // GLib keeps the first answer for the process's life
  if (saved) {
    setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace fw::ui::gtk
