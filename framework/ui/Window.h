#pragma once
// The framework's window: a top-level toolkit window with its controls, its
// geometry in screen-0-relative pixels, and the events the program binds.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/runtime/ClassRecord.h"
#include "framework/runtime/Object.h"
#include "framework/runtime/Properties.h"
#include "framework/ui/Control.h"
#include "framework/ui/Peers.h"

namespace fw {

class Window : public Object, public KeptProperties, private ui::WindowPeerEvents {
 public:
  static const ClassRecord& __Lookup();
  static void __ctblinit();
  // The 33 window events, in the framework's order.
  static const std::vector<std::string>& EventNames();

  explicit Window(const ClassRecord& cls) : Object(cls) {}
  ~Window() override;

  // Builds the window: registers it as its class's implicit instance, raises
  // Layout, CreateControls and Open once each, then shows it when Visible.
  virtual void Constructor();
  // A new, unconstructed control of `controlClass` for this window.
  virtual ObjectRef __New(const ClassRecord& controlClass);
  virtual void _AddControl(const String& name, const ObjectRef& control);
  // Raises CancelClose and Close, then closes the toolkit window and lets go of
  // the window's registrations.
  virtual void Close();

  std::shared_ptr<Control> ControlByName(std::string_view name) const;
  const std::vector<std::pair<String, std::shared_ptr<Control>>>& Controls() const { return controls_; }

  // Geometry: Top/Left the outer top-left corner relative to screen 0,
  // Width/Height the content area. While the window is full screen they answer
  // the geometry it had before, which is the user's.
  int32_t Top() const;
  int32_t Left() const;
  int32_t Width() const;
  int32_t Height() const;
  void SetTop(int32_t top);
  void SetLeft(int32_t left);
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);

  int32_t MinWidth() const { return minSize_.width; }
  int32_t MinHeight() const { return minSize_.height; }
  int32_t MaxWidth() const { return maxSize_.width; }
  int32_t MaxHeight() const { return maxSize_.height; }
  void SetMinWidth(int32_t v);
  void SetMinHeight(int32_t v);
  void SetMaxWidth(int32_t v);
  void SetMaxHeight(int32_t v);

  String Title() const { return title_; }
  void SetTitle(String title);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool FullScreen() const { return fullScreen_; }
  void SetFullScreen(bool fullScreen);
  bool Resizeable() const { return resizeable_; }
  void SetResizeable(bool resizeable);
  bool CloseButton() const { return decorations_.closeButton; }
  void SetCloseButton(bool v);
  bool MinimizeButton() const { return decorations_.minimizeButton; }
  void SetMinimizeButton(bool v);
  bool MaximizeButton() const { return decorations_.maximizeButton; }
  void SetMaximizeButton(bool v);

  bool IsShown() const { return shown_; }
  ui::WindowPeer* Peer() const { return peer_.get(); }

 private:
  void OnCloseRequest() override;
  void OnGeometryChanged(ui::Point outerPosition, ui::Size contentSize) override;
  void OnMaximized() override;
  void OnFullScreenChanged(bool fullScreen) override;

  ObjectRef Self() { return shared_from_this(); }
  ui::Point Screen0Origin() const;
  void ApplySize(ui::Size requested);
  ui::Size WithinLimits(ui::Size requested) const;
  void PlaceControls();
  void ApplyLimits(ui::Size minimum, ui::Size maximum);
  void ApplyDecorations(bool ui::WindowDecorations::*button, bool v);
  void ApplyPosition();
  void KeepReachable();
  void FollowContentSize(ui::Size size);
  void Unregister();

  std::unique_ptr<ui::WindowPeer> peer_;
  std::vector<std::pair<String, std::shared_ptr<Control>>> controls_;
  struct Geometry {
    ui::Point position;
    ui::Size size;
  };
  ui::Point position_{};         // screen-0-relative
  ui::Size size_{};              // the content size the window has
  ui::Size requested_{};         // the content size last asked for (code, user), before any limit
  ui::Size laidOutSize_{};       // the content size the controls are placed for
  Geometry beforeFullScreen_{};  // what the getters answer while full screen
  bool inFullScreen_ = false;    // as the toolkit reports it
  bool built_ = false;           // construction (Layout, CreateControls, Open) is over
  ui::Size minSize_{0, 0};
  ui::Size maxSize_{32000, 32000};
  String title_;
  bool visible_ = true, fullScreen_ = false, resizeable_ = true;
  ui::WindowDecorations decorations_;
  bool shown_ = false, closing_ = false, closed_ = false;
};

// The window registered as the implicit instance of that class path, or Nil.
ObjectRef _GetImplicitWindow(const String& classPath);

// Where a window whose outer rectangle is `outer` must go so that it stays
// reachable: unchanged when it overlaps a screen; otherwise moved the least
// distance that brings its top strip onto the nearest screen.
ui::Point ReachablePosition(const ui::Rect& outer, const std::vector<ui::Rect>& screens);

}  // namespace fw
