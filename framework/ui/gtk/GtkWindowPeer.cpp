#include "framework/ui/gtk/GtkWindowPeer.h"

#include <algorithm>
#include <optional>

#include "framework/runtime/Exceptions.h"
#include "framework/ui/gtk/ContentArea.h"
#include "framework/ui/gtk/DisplayKind.h"
#include "framework/ui/gtk/PlacedWidget.h"
#include "framework/ui/gtk/SignalGuard.h"

namespace fw::ui::gtk {

namespace {
// GTK's limit for "no maximum" in geometry hints.
constexpr gint kUnlimited = G_MAXSHORT;

gint Limit(int32_t value) { return value > 0 ? std::min<gint>(value, kUnlimited) : kUnlimited; }
}  // namespace

GtkWindowPeer::GtkWindowPeer(WindowPeerEvents& events)
    : events_(events),
      window_(GTK_WINDOW(g_object_ref(gtk_window_new(GTK_WINDOW_TOPLEVEL)))),
      content_(GTK_WIDGET(g_object_ref_sink(NewContentArea()))) {
  // North-west gravity: positions set and read are the frame's outer top-left.
  gtk_window_set_gravity(window_, GDK_GRAVITY_NORTH_WEST);
  gtk_container_add(GTK_CONTAINER(window_), content_);
  gtk_widget_show(content_);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(OnConfigure), this);
  g_signal_connect(window_, "map-event", G_CALLBACK(OnMap), this);
  g_signal_connect(window_, "unmap-event", G_CALLBACK(OnUnmap), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(OnWindowState), this);
  g_signal_connect_after(window_, "realize", G_CALLBACK(OnRealize), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(OnDestroy), this);
}

GtkWindowPeer::~GtkWindowPeer() {
  g_signal_handlers_disconnect_by_data(window_, this);
  if (!destroyed_) gtk_widget_destroy(GTK_WIDGET(window_));
  g_object_unref(content_);
  g_object_unref(window_);
}

void GtkWindowPeer::SetTitle(const std::string& title) {
  g_autofree gchar* valid = g_utf8_make_valid(title.data(), static_cast<gssize>(title.size()));
  gtk_window_set_title(window_, valid);
}

void GtkWindowPeer::SetContentSize(Size size) {
  size = Size{std::max(size.width, 1), std::max(size.height, 1)};
  // Works before the window is mapped (its first size) and after (a request).
  gtk_window_resize(window_, size.width, size.height);
  if (!resizable_) HoldContentSize(size);
}

// GTK sizes a window that cannot be resized by what its content asks for, and the
// content area asks for nothing; so a fixed window's area asks for its size.
void GtkWindowPeer::HoldContentSize(std::optional<Size> size) {
  if (size)
    gtk_widget_set_size_request(content_, size->width, size->height);
  else
    gtk_widget_set_size_request(content_, -1, -1);
}

void GtkWindowPeer::SetPosition(Point outerPosition) {
  if (CanPosition()) gtk_window_move(window_, outerPosition.x, outerPosition.y);
}

bool GtkWindowPeer::CanPosition() const {
  return !IsWaylandDisplay(gtk_widget_get_display(GTK_WIDGET(window_)));
}

Size GtkWindowPeer::FrameSize() const {
  GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window_));
  if (!gdkWindow || !gtk_widget_get_mapped(GTK_WIDGET(window_))) return Size{};
  // Both read from the server now, so a resize still on its way cannot skew them.
  GdkRectangle frame;
  gdk_window_get_frame_extents(gdkWindow, &frame);
  gint width = 0, height = 0;
  gdk_window_get_geometry(gdkWindow, nullptr, nullptr, &width, &height);
  return Size{std::max(frame.width - width, 0), std::max(frame.height - height, 0)};
}

void GtkWindowPeer::SetSizeLimits(Size minimum, Size maximum) {
  GdkGeometry geometry{};
  geometry.min_width = std::max(minimum.width, 0);
  geometry.min_height = std::max(minimum.height, 0);
  geometry.max_width = std::max(Limit(maximum.width), geometry.min_width);
  geometry.max_height = std::max(Limit(maximum.height), geometry.min_height);
  gtk_window_set_geometry_hints(window_, nullptr, &geometry,
                                static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
}

void GtkWindowPeer::SetResizable(bool resizable) {
  resizable_ = resizable;
  HoldContentSize(resizable ? std::nullopt : std::optional<Size>(ContentSize()));
  gtk_window_set_resizable(window_, resizable);
  ApplyFunctions();
}

void GtkWindowPeer::SetDecorations(const WindowDecorations& decorations) {
  decorations_ = decorations;
  ApplyFunctions();
}

void GtkWindowPeer::SetFullScreen(bool fullScreen) {
  if (fullScreen)
    gtk_window_fullscreen(window_);
  else
    gtk_window_unfullscreen(window_);
}

void GtkWindowPeer::AddControl(ControlPeer& control) {
  auto* placed = dynamic_cast<PlacedWidget*>(&control);
  if (!placed) throw RuntimeException("a window can only hold controls made by its own toolkit");
  if (destroyed_) return;
  GtkWidget* widget = placed->Widget();
  GtkWidget* parent = gtk_widget_get_parent(widget);
  if (parent == content_) return;
  if (parent) gtk_container_remove(GTK_CONTAINER(parent), widget);
  ContentAreaPut(content_, widget, placed->Bounds());
}

void GtkWindowPeer::Show() {
  if (!destroyed_) gtk_widget_show(GTK_WIDGET(window_));
}

void GtkWindowPeer::Destroy() {
  if (!destroyed_) gtk_widget_destroy(GTK_WIDGET(window_));
}

// The window manager's buttons follow from the functions it is told the window has.
// GTK sets these itself only when realizing, so ours are applied right after.
void GtkWindowPeer::ApplyFunctions() {
  GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window_));
  if (!gdkWindow) return;
  int functions = GDK_FUNC_MOVE;
  if (resizable_) functions |= GDK_FUNC_RESIZE;
  if (decorations_.minimizeButton) functions |= GDK_FUNC_MINIMIZE;
  if (decorations_.maximizeButton && resizable_) functions |= GDK_FUNC_MAXIMIZE;
  if (decorations_.closeButton) functions |= GDK_FUNC_CLOSE;
  gdk_window_set_functions(gdkWindow, static_cast<GdkWMFunction>(functions));
}

Point GtkWindowPeer::OuterPosition() const {
  if (!CanPosition()) return Point{};
  // With north-west gravity GTK gives the frame's top-left as the server has it.
  gint x = 0, y = 0;
  gtk_window_get_position(window_, &x, &y);
  return Point{x, y};
}

Size GtkWindowPeer::ContentSize() const {
  gint width = 0, height = 0;
  gtk_window_get_size(window_, &width, &height);
  return Size{width, height};
}

gboolean GtkWindowPeer::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  Guarded("window close request", [&] { static_cast<GtkWindowPeer*>(self)->events_.OnCloseRequest(); });
  return TRUE;  // the framework decides, and calls Destroy
}

void GtkWindowPeer::ReportGeometry() {
  // Until the server has mapped the window, a reparenting window manager may
  // still be building and placing its frame, so the position read would be the
  // frame's transient one; the map reports the settled geometry instead.
  if (!serverMapped_) return;
  Guarded("window geometry", [&] { events_.OnGeometryChanged(OuterPosition(), ContentSize()); });
}

gboolean GtkWindowPeer::OnConfigure(GtkWidget*, GdkEventConfigure*, gpointer self) {
  static_cast<GtkWindowPeer*>(self)->ReportGeometry();
  return FALSE;  // GTK still lays out the window
}

gboolean GtkWindowPeer::OnMap(GtkWidget*, GdkEvent*, gpointer self) {
  auto* peer = static_cast<GtkWindowPeer*>(self);
  peer->serverMapped_ = true;
  peer->ReportGeometry();
  return FALSE;
}

gboolean GtkWindowPeer::OnUnmap(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<GtkWindowPeer*>(self)->serverMapped_ = false;
  return FALSE;
}

gboolean GtkWindowPeer::OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  auto* peer = static_cast<GtkWindowPeer*>(self);
  // The window manager (openbox, for one) sets the full-screen state before it
  // resizes the window, so the framework learns of it with the size from before.
  if (event->changed_mask & GDK_WINDOW_STATE_FULLSCREEN) {
    const bool fullScreen = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    Guarded("window full screen", [&] { peer->events_.OnFullScreenChanged(fullScreen); });
  }
  if ((event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) &&
      (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED))
    Guarded("window maximize", [&] { peer->events_.OnMaximized(); });
  return FALSE;
}

void GtkWindowPeer::OnRealize(GtkWidget*, gpointer self) {
  Guarded("window realize", [&] { static_cast<GtkWindowPeer*>(self)->ApplyFunctions(); });
}

void GtkWindowPeer::OnDestroy(GtkWidget*, gpointer self) {
  static_cast<GtkWindowPeer*>(self)->destroyed_ = true;
}

}  // namespace fw::ui::gtk
