#pragma once
// The content area of a window: a container that puts each child at an exact
// rectangle and asks for no size of its own, so the window's minimum size is only
// what its size limits say (unlike GtkFixed, which requires room for its children).
#include <gtk/gtk.h>

#include "framework/ui/Peers.h"

namespace fw::ui::gtk {

GtkWidget* NewContentArea();
bool IsContentArea(GtkWidget* widget);
// Adds `child` at `bounds` (relative to the area's top-left corner).
void ContentAreaPut(GtkWidget* area, GtkWidget* child, const Rect& bounds);
// Moves and sizes a child already in the area.
void ContentAreaPlace(GtkWidget* area, GtkWidget* child, const Rect& bounds);

}  // namespace fw::ui::gtk
