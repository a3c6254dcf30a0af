#pragma once
#include <gdk/gdk.h>

namespace fw::ui::gtk {

// Wayland lets no client read or set its own window position.
bool IsWaylandDisplay(GdkDisplay* display);

}  // namespace fw::ui::gtk
