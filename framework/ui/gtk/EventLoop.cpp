/*
 * Runs GTK's main loop with termination signals turned into ordinary callbacks. Run keeps its own
 * copy of the callback for three GLib signal sources, blocks in gtk_main and then removes them;
 * Quit ends that loop, or leaves a flag that the next Run consumes.
 */
#include "framework/ui/gtk/EventLoop.h"

#include <csignal>
#include <vector>

#include <glib-unix.h>
#include <gtk/gtk.h>

#include "framework/ui/gtk/SignalGuard.h"

namespace fw::ui::gtk {

namespace {
gboolean OnTerminationSignal(gpointer onTerminate) {
  Guarded("termination signal", [&] { (*static_cast<std::function<void()>*>(onTerminate))(); });
  return G_SOURCE_CONTINUE;  // a later signal asks again
}
}  // namespace

void EventLoop::Run(const std::function<void()>& onTerminate) {
  if (quitPending_) {
    quitPending_ = false;
    return;
  }
  // The sources are removed before `handler` goes out of scope.
  std::function<void()> handler = onTerminate;
  std::vector<guint> sources;
  for (int signal : {SIGTERM, SIGINT, SIGHUP})
    sources.push_back(g_unix_signal_add(signal, OnTerminationSignal, &handler));
  gtk_main();
  for (guint source : sources) g_source_remove(source);
}

void EventLoop::Quit() {
  // The level is 0 while no loop runs, and gtk_main_quit would then have nothing to end.
  if (gtk_main_level() > 0)
    gtk_main_quit();
  else
    quitPending_ = true;
}

}  // namespace fw::ui::gtk
