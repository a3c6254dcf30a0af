#pragma once
#include <gdk/gdk.h>

namespace fw::ui::gtk {

// The Edit-menu item a key press stands for ("EditCut", "EditCopy", "EditPaste",
// "EditSelectAll", "EditClear"), or nullptr when it is no Edit shortcut.
const char* EditShortcutFor(guint keyval, GdkModifierType state);

}  // namespace fw::ui::gtk
