#include "framework/ui/gtk/WebContext.h"

#include <glib/gstdio.h>

#include "framework/ui/gtk/Downloads.h"

namespace fw::ui::gtk {

namespace {

constexpr const char* kFolderName = "pellorin";

WebKitWebContext* MakeWebContext() {
  // GLib follows $XDG_DATA_HOME / $XDG_CACHE_HOME and falls back to
  // ~/.local/share and ~/.cache.
  gchar* dataDir = g_build_filename(g_get_user_data_dir(), kFolderName, nullptr);
  gchar* cacheDir = g_build_filename(g_get_user_cache_dir(), kFolderName, nullptr);
  // The cookie database is opened inside; it holds log-ins, so only the user reads it.
  g_mkdir_with_parents(dataDir, 0700);

  WebKitWebsiteDataManager* dataManager = webkit_website_data_manager_new(
      "base-data-directory", dataDir, "base-cache-directory", cacheDir, nullptr);
  webkit_website_data_manager_set_tls_errors_policy(dataManager, WEBKIT_TLS_ERRORS_POLICY_FAIL);

  // Out of the box the engine keeps cookies in memory only.
  gchar* cookieFile = g_build_filename(dataDir, "cookies.sqlite", nullptr);
  webkit_cookie_manager_set_persistent_storage(
      webkit_website_data_manager_get_cookie_manager(dataManager), cookieFile,
      WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);

  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(dataManager);
  // Must be set before the first web process starts, i.e. before any view exists.
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  SaveDownloadsSafely(context);

  g_object_unref(dataManager);  // the context holds it
  g_free(cookieFile);
  g_free(cacheDir);
  g_free(dataDir);
  return context;
}

WebKitSettings* MakeWebSettings() {
  // The engine's defaults already are these; set explicitly so they cannot drift.
  return webkit_settings_new_with_settings(
      "javascript-can-open-windows-automatically", FALSE,
      "allow-file-access-from-file-urls", FALSE,
      "allow-universal-access-from-file-urls", FALSE,
      "enable-developer-extras", FALSE,
      nullptr);
}

}  // namespace

WebKitWebContext* SharedWebContext() {
  static WebKitWebContext* const context = MakeWebContext();
  return context;
}

WebKitSettings* SharedWebSettings() {
  static WebKitSettings* const settings = MakeWebSettings();
  return settings;
}

}  // namespace fw::ui::gtk
