#include "framework/ui/gtk/ToolkitUserFolders.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/files/FolderItem.h"
#include "framework/runtime/ProgramIdentity.h"

namespace fw::ui::gtk {
namespace {

bool ExistsButIsNoFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// A path that does not exist and that no one else can make: a name inside a new
// folder only this user can write to (removed again at exit). A guessable path
// in the shared temporary folder could be made by another user, whose files GLib
// would then read as this user's.
std::string PrivateAbsentPath() {
  static std::string folder;
  if (folder.empty()) {
    std::string pattern =
        std::string(g_get_tmp_dir()) + "/" + CurrentProgramIdentity().name + "-no-folder-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    folder = pattern;
    std::atexit([] { rmdir(folder.c_str()); });
  }
  return folder + "/absent";
}

// Makes GLib answer `absent` for the folder that `variable` names, from now on.
void RedirectOnce(const char* variable, const std::string& absent, const gchar* (*lookup)()) {
  std::optional<std::string> saved;
  if (const char* value = std::getenv(variable)) saved = value;
  setenv(variable, absent.c_str(), 1);
  (void)lookup();  // GLib keeps the first answer for the process's life
  if (saved) {
    setenv(variable, saved->c_str(), 1);
  } else {
    unsetenv(variable);
  }
}

}  // namespace

void KeepToolkitUserFoldersUsable() {
  struct UserFolder {
    const char* variable;
    std::filesystem::path (*where)();
    const gchar* (*lookup)();
  };
  const UserFolder folders[] = {
      {"XDG_CONFIG_HOME", ConfigurationFolder, g_get_user_config_dir},
      {"XDG_DATA_HOME", DataFolder, g_get_user_data_dir},
      {"XDG_CACHE_HOME", CacheFolder, g_get_user_cache_dir},
  };
  for (const auto& folder : folders) {
    if (!ExistsButIsNoFolder(folder.where())) continue;
    const std::string absent = PrivateAbsentPath();
    if (absent.empty()) return;
    RedirectOnce(folder.variable, absent, folder.lookup);
  }
}

}  // namespace fw::ui::gtk
