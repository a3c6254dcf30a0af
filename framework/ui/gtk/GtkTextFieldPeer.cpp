#include "framework/ui/gtk/GtkTextFieldPeer.h"

namespace fw::ui::gtk {

GtkTextFieldPeer::GtkTextFieldPeer() : GtkControlPeer(gtk_entry_new()) {}

void GtkTextFieldPeer::SetText(const std::string& text) {
  // GTK takes only UTF-8; text from elsewhere gets its bad bytes replaced.
  g_autofree gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  gtk_entry_set_text(GTK_ENTRY(Widget()), valid);
}

}  // namespace fw::ui::gtk
