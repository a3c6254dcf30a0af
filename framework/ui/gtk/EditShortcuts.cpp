#include "framework/ui/gtk/EditShortcuts.h"

#include <gtk/gtk.h>

namespace fw::ui::gtk {

const char* EditShortcutFor(guint keyval, GdkModifierType state) {
  // Lock keys (Caps, Num) do not change what a shortcut means; other modifiers do.
  const guint modifiers = state & gtk_accelerator_get_default_mod_mask();
  if (modifiers == 0) return keyval == GDK_KEY_Delete ? "EditClear" : nullptr;
  if (modifiers != GDK_CONTROL_MASK) return nullptr;
  switch (gdk_keyval_to_lower(keyval)) {
    case GDK_KEY_x: return "EditCut";
    case GDK_KEY_c: return "EditCopy";
    case GDK_KEY_v: return "EditPaste";
    case GDK_KEY_a: return "EditSelectAll";
    default: return nullptr;
  }
}

}  // namespace fw::ui::gtk
