/*
 * Tells whether a GDK display is a Wayland one; null, or GDK without Wayland support, gives false.
 */
#include "framework/ui/gtk/DisplayKind.h"

#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

namespace fw::ui::gtk {

bool IsWaylandDisplay([[maybe_unused]] GdkDisplay* display) {
#ifdef GDK_WINDOWING_WAYLAND
  return display && GDK_IS_WAYLAND_DISPLAY(display);
#else
  return false;
#endif
}

}  // namespace fw::ui::gtk
