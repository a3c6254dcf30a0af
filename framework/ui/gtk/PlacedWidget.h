#pragma once
// A control's widget with the state the framework gives it (bounds, visibility),
// kept so the widget can be placed whenever it joins a window's content area.
#include <gtk/gtk.h>

#include "framework/ui/Peers.h"

namespace fw::ui::gtk {

class PlacedWidget {
 public:
  // Takes ownership of `widget` (a new, floating widget).
  explicit PlacedWidget(GtkWidget* widget);
  virtual ~PlacedWidget();
  PlacedWidget(const PlacedWidget&) = delete;
  PlacedWidget& operator=(const PlacedWidget&) = delete;

  GtkWidget* Widget() const { return widget_; }
  const Rect& Bounds() const { return bounds_; }

  void Place(const Rect& bounds);
  void ShowOrHide(bool visible);
  void Enable(bool enabled);
  void Redraw(bool eraseBackground);

 private:
  GtkWidget* widget_;
  Rect bounds_;
};

// The ControlPeer part of a GTK control peer, on top of its own peer interface.
template <typename PeerInterface>
class GtkControlPeer : public PeerInterface, public PlacedWidget {
 public:
  explicit GtkControlPeer(GtkWidget* widget) : PlacedWidget(widget) {}

  void SetBounds(const Rect& bounds) override { Place(bounds); }
  void SetVisible(bool visible) override { ShowOrHide(visible); }
  void SetEnabled(bool enabled) override { Enable(enabled); }
  void QueueRedraw(bool eraseBackground) override { Redraw(eraseBackground); }
};

}  // namespace fw::ui::gtk
