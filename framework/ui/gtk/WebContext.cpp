#include "framework/ui/gtk/WebContext.h"

#include <glib/gstdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "framework/files/FolderItem.h"
#include "framework/runtime/Diagnostic.h"
#include "framework/runtime/ProgramIdentity.h"
#include "framework/ui/gtk/Downloads.h"

namespace fw::ui::gtk {

namespace {

// Makes the data folder when it is missing; 0 when it is a folder then, else why
// it cannot hold site data (a file in its place, a parent that cannot be written,
// a dangling symbolic link).
int MakeDataFolder(const gchar* folder) {
  // The cookie database is opened inside; it holds log-ins, so only the user reads it.
  const int madeError = g_mkdir_with_parents(folder, 0700) == 0 ? 0 : errno;
  struct stat info {};
  if (stat(folder, &info) == 0) return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
  const int statError = errno;
  // A link that leads nowhere says so; else why the folder could not be made.
  struct stat link {};
  if (lstat(folder, &link) == 0 || madeError == 0) return statError;
  return madeError;
}

// Site data under the data folder, or, when that folder cannot be had, in memory
// only: the engine's sandbox cannot start on a data folder that is no folder.
WebKitWebsiteDataManager* MakeWebsiteDataManager(const gchar* dataDir, const gchar* cacheDir) {
  // Without a home folder the paths would be relative, and the data would land
  // wherever the program was started.
  if (!g_path_is_absolute(dataDir) || !g_path_is_absolute(cacheDir)) {
    ReportProblem("site data kept in memory only: no data folder (neither $XDG_DATA_HOME nor a home folder)");
    return webkit_website_data_manager_new_ephemeral();
  }
  if (const int error = MakeDataFolder(dataDir); error != 0) {
    ReportProblem("site data kept in memory only: cannot use the data folder %s: %s", dataDir,
                  std::generic_category().message(error).c_str());
    return webkit_website_data_manager_new_ephemeral();
  }
  WebKitWebsiteDataManager* dataManager = webkit_website_data_manager_new(
      "base-data-directory", dataDir, "base-cache-directory", cacheDir, nullptr);
  // Out of the box the engine keeps cookies in memory only.
  g_autofree gchar* cookieFile = g_build_filename(dataDir, "cookies.sqlite", nullptr);
  webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(dataManager),
                                               cookieFile, WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  return dataManager;
}

WebKitWebContext* MakeWebContext() {
  // The user's real folders, not GLib's idea of them, which may point nowhere
  // when a folder is unusable (ToolkitUserFolders.h); in each, the program's own.
  const char* name = CurrentProgramIdentity().name.c_str();
  g_autofree gchar* dataDir = g_build_filename(DataFolder().c_str(), name, nullptr);
  g_autofree gchar* cacheDir = g_build_filename(CacheFolder().c_str(), name, nullptr);
  // The context takes a reference of its own.
  g_autoptr(WebKitWebsiteDataManager) dataManager = MakeWebsiteDataManager(dataDir, cacheDir);
  webkit_website_data_manager_set_tls_errors_policy(dataManager, WEBKIT_TLS_ERRORS_POLICY_FAIL);

  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(dataManager);
  // Must be set before the first web process starts, i.e. before any view exists.
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  SaveDownloadsSafely(context);
  return context;
}

WebKitSettings* MakeWebSettings(bool javascript) {
  // The engine's defaults already are these; set explicitly so they cannot drift.
  return webkit_settings_new_with_settings(
      "enable-javascript", javascript, "javascript-can-open-windows-automatically", FALSE,
      "allow-file-access-from-file-urls", FALSE, "allow-universal-access-from-file-urls", FALSE,
      "enable-developer-extras", FALSE, nullptr);
}

}  // namespace

WebKitWebContext* SharedWebContext() {
  static WebKitWebContext* const context = MakeWebContext();
  return context;
}

WebKitSettings* SharedWebSettings() {
  static WebKitSettings* const settings = MakeWebSettings(true);
  return settings;
}

WebKitSettings* ScriptlessWebSettings() {
  static WebKitSettings* const settings = MakeWebSettings(false);
  return settings;
}

}  // namespace fw::ui::gtk
