/*
 * Declares the window peer, which turns framework calls into GTK requests and window signals into
 * WindowPeerEvents calls. A user's attempt to close the window only raises OnCloseRequest; the
 * window goes away through Destroy or the destructor, and destroyed_ keeps it from being destroyed
 * twice. Geometry is reported only while serverMapped_ is set.
 */
#pragma once
#include <optional>

#include <gtk/gtk.h>

#include "framework/ui/Peers.h"

namespace fw::ui::gtk {

// A top-level GtkWindow whose content area places controls at absolute bounds.
class GtkWindowPeer final : public WindowPeer {
 public:
  explicit GtkWindowPeer(WindowPeerEvents& events);
  ~GtkWindowPeer() override;
  GtkWindowPeer(const GtkWindowPeer&) = delete;
  GtkWindowPeer& operator=(const GtkWindowPeer&) = delete;

  void SetTitle(const std::string& title) override;
  void SetContentSize(Size size) override;
  void SetPosition(Point outerPosition) override;
  bool CanPosition() const override;
  Size FrameSize() const override;
  void SetSizeLimits(Size minimum, Size maximum) override;
  void SetResizable(bool resizable) override;
  void SetDecorations(const WindowDecorations& decorations) override;
  void SetFullScreen(bool fullScreen) override;
  void AddControl(ControlPeer& control) override;
  void Show() override;
  void Destroy() override;

 private:
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnConfigure(GtkWidget*, GdkEventConfigure*, gpointer self);
  static gboolean OnMap(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnUnmap(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnWindowState(GtkWidget*, GdkEventWindowState*, gpointer self);
  static void OnRealize(GtkWidget*, gpointer self);
  static void OnDestroy(GtkWidget*, gpointer self);

  void ApplyFunctions();
  void ReportGeometry();
  void HoldContentSize(std::optional<Size> size);
  Point OuterPosition() const;
  Size ContentSize() const;

  // Held by reference, so it must outlive the peer.
  WindowPeerEvents& events_;
  // The peer owns a reference to this and to content_, so both pointers stay valid after GTK has
  // destroyed the window, until the destructor releases them.
  GtkWindow* window_;
  GtkWidget* content_;
  bool destroyed_ = false;
  bool serverMapped_ = false;
  bool resizable_ = true;
  WindowDecorations decorations_;
};

}  // namespace fw::ui::gtk
