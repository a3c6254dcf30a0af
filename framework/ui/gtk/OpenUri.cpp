#include "framework/ui/gtk/OpenUri.h"

#include <cstdio>

#include <gio/gio.h>
#include <gtk/gtk.h>

namespace fw::ui::gtk {

namespace {
void OnLaunched(GObject*, GAsyncResult* result, gpointer url) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri_finish(result, &error)) {
    std::fprintf(stderr, "pellorin: cannot open %s: %s\n", static_cast<const char*>(url),
                 error ? error->message : "no handler");
    g_clear_error(&error);
  }
  g_free(url);
}
}  // namespace

void OpenUriWithDefaultHandler(const std::string& url) {
  GdkDisplay* display = gdk_display_get_default();
  // The launch context passes the display and startup notification on.
  GdkAppLaunchContext* context = display ? gdk_display_get_app_launch_context(display) : nullptr;
  g_app_info_launch_default_for_uri_async(url.c_str(), G_APP_LAUNCH_CONTEXT(context), nullptr,
                                          OnLaunched, g_strdup(url.c_str()));
  if (context) g_object_unref(context);
}

}  // namespace fw::ui::gtk
