/*
 * Reads the monitor geometries from GDK afresh on each call; without a display the list is empty.
 */
#include "framework/ui/gtk/Monitors.h"

#include <gdk/gdk.h>

namespace fw::ui::gtk {

std::vector<Rect> ListMonitors() {
  std::vector<Rect> screens;
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return screens;
  const int count = gdk_display_get_n_monitors(display);
  GdkMonitor* primary = gdk_display_get_primary_monitor(display);
  if (!primary && count > 0) primary = gdk_display_get_monitor(display, 0);
  auto add = [&](GdkMonitor* monitor) {
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    screens.push_back(Rect{area.x, area.y, area.width, area.height});
  };
  // The first entry is added here and skipped in the loop: monitors A, B and C with B primary come
  // out as B, A, C.
  if (primary) add(primary);
  for (int i = 0; i < count; ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    if (monitor && monitor != primary) add(monitor);
  }
  return screens;
}

}  // namespace fw::ui::gtk
