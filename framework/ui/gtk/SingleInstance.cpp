#include "framework/ui/gtk/SingleInstance.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include "framework/runtime/Diagnostic.h"

namespace fw::ui::gtk {
namespace {

constexpr int kBusTimeoutMs = 5000;

// A timestamp the window manager takes as recent: X11 window managers refuse the
// focus to a request older than the user's last input elsewhere.
guint32 PresentationTime([[maybe_unused]] GtkWindow* window) {
#ifdef GDK_WINDOWING_X11
  GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window));
  if (gdkWindow && GDK_IS_X11_WINDOW(gdkWindow)) return gdk_x11_get_server_time(gdkWindow);
#endif
  return GDK_CURRENT_TIME;
}

// A later launch asked for the program: its shown top-level windows come to the
// front (dialogs follow the window they belong to).
void PresentWindows(GApplication*, gpointer) {
  // The list's windows are not ours to release, only the list.
  g_autoptr(GList) toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next) {
    GtkWindow* window = GTK_WINDOW(item->data);
    if (!gtk_widget_get_visible(GTK_WIDGET(window))) continue;
    if (gtk_window_get_window_type(window) != GTK_WINDOW_TOPLEVEL) continue;
    if (gtk_window_get_transient_for(window)) continue;
    gtk_window_present_with_time(window, PresentationTime(window));
  }
}

void ReportFailure(const char* what, const GError* error) {
  ReportProblem("%s: %s", what, error ? error->message : "unknown error");
}

}  // namespace

Launch SingleInstance::Claim(const std::string& applicationID) {
  if (applicationID.empty()) return Launch::Run;
  if (!g_application_id_is_valid(applicationID.c_str())) {
    ReportProblem("cannot look for a running instance: \"%s\" is no valid application id",
                  applicationID.c_str());
    return Launch::Run;
  }
  application_ = gtk_application_new(applicationID.c_str(), G_APPLICATION_DEFAULT_FLAGS);
  GApplication* application = G_APPLICATION(application_);
  g_signal_connect(application, "activate", G_CALLBACK(PresentWindows), nullptr);

  // Without a session bus GApplication registers as a local, non-unique instance.
  g_autoptr(GError) error = nullptr;
  if (!g_application_register(application, nullptr, &error)) {
    ReportFailure("cannot look for a running instance, running alone", error);
    return Launch::Run;
  }
  if (!g_application_get_is_remote(application)) {
    holdsName_ = g_application_get_dbus_connection(application) != nullptr;
    return Launch::Run;
  }

  g_application_activate(application);
  // The request is only queued: it must leave before this process ends.
  if (GDBusConnection* bus = g_application_get_dbus_connection(application)) {
    if (!g_dbus_connection_flush_sync(bus, nullptr, &error))
      ReportFailure("cannot ask the running instance to show its window", error);
  }
  return Launch::HandedToRunningInstance;
}

void SingleInstance::Release() {
  if (!holdsName_) return;
  holdsName_ = false;
  GApplication* application = G_APPLICATION(application_);
  GDBusConnection* bus = g_application_get_dbus_connection(application);
  // A bus that went away took the name with it.
  if (bus && !g_dbus_connection_is_closed(bus)) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
        g_variant_new("(s)", g_application_get_application_id(application)), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs, nullptr, &error);
    if (!reply) ReportFailure("cannot give up the running instance's bus name", error);
  }
}

}  // namespace fw::ui::gtk
