#include "framework/ui/gtk/OpenUri.h"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include "framework/runtime/Diagnostic.h"

namespace fw::ui::gtk {

namespace {
void OnLaunched(GObject*, GAsyncResult* result, gpointer data) {
  g_autofree gchar* url = static_cast<gchar*>(data);  // the copy the launch was given
  g_autoptr(GError) error = nullptr;
  if (!g_app_info_launch_default_for_uri_finish(result, &error))
    ReportProblem("cannot open %s: %s", url, error ? error->message : "no handler");
}
}  // namespace

void OpenUriWithDefaultHandler(const std::string& url) {
  GdkDisplay* display = gdk_display_get_default();
  // The launch context passes the display and startup notification on.
  g_autoptr(GdkAppLaunchContext) context = display ? gdk_display_get_app_launch_context(display) : nullptr;
  g_app_info_launch_default_for_uri_async(url.c_str(), G_APP_LAUNCH_CONTEXT(context), nullptr, OnLaunched,
                                          g_strdup(url.c_str()));
}

}  // namespace fw::ui::gtk
