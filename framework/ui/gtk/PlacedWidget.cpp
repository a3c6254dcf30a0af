#include "framework/ui/gtk/PlacedWidget.h"

#include "framework/ui/gtk/ContentArea.h"

namespace fw::ui::gtk {

PlacedWidget::PlacedWidget(GtkWidget* widget) : widget_(GTK_WIDGET(g_object_ref_sink(widget))) {
  // Visible until told otherwise; the window shows only itself, so a hidden
  // control stays hidden when its window appears.
  gtk_widget_show(widget_);
}

PlacedWidget::~PlacedWidget() {
  // Destroying takes the widget out of its window (if that still exists) and
  // lets it free its resources; our reference keeps the pointer valid until here.
  gtk_widget_destroy(widget_);
  g_object_unref(widget_);
}

void PlacedWidget::Place(const Rect& bounds) {
  bounds_ = bounds;
  GtkWidget* parent = gtk_widget_get_parent(widget_);
  if (IsContentArea(parent)) ContentAreaPlace(parent, widget_, bounds_);
}

void PlacedWidget::ShowOrHide(bool visible) { gtk_widget_set_visible(widget_, visible); }

void PlacedWidget::Enable(bool enabled) { gtk_widget_set_sensitive(widget_, enabled); }

// GTK 3 paints a widget's background on every draw, so a redraw always erases.
void PlacedWidget::Redraw(bool /*eraseBackground*/) { gtk_widget_queue_draw(widget_); }

}  // namespace fw::ui::gtk
