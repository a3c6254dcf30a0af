#include "framework/ui/Window.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "framework/runtime/Exceptions.h"
#include "framework/ui/Module.h"
#include "framework/ui/SharedObjects.h"

namespace fw {
namespace {

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::max(lo, std::min(v, hi)); }

// Saturating: a stored value near the 32-bit bounds must not overflow when made global.
int32_t AddSaturated(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

// The size of the rectangle that holds every screen.
ui::Size DesktopSize(const std::vector<ui::Rect>& screens) {
  if (screens.empty()) return {};
  int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  for (const auto& s : screens) {
    left = std::min<int64_t>(left, s.left);
    top = std::min<int64_t>(top, s.top);
    right = std::max<int64_t>(right, int64_t{s.left} + s.width);
    bottom = std::max<int64_t>(bottom, int64_t{s.top} + s.height);
  }
  return {static_cast<int32_t>(std::min<int64_t>(right - left, INT32_MAX)),
          static_cast<int32_t>(std::min<int64_t>(bottom - top, INT32_MAX))};
}

}  // namespace

Window::~Window() = default;

// ---- construction -----------------------------------------------------------

void Window::Constructor() {
  auto self = Self();
  peer_ = ui::CurrentPlatform().CreateWindow(*this);
  peer_->SetTitle(title_);
  peer_->SetSizeLimits(minSize_, maxSize_);
  peer_->SetResizable(resizeable_);
  peer_->SetDecorations(decorations_);
  if (requested_.width > 0 && requested_.height > 0) ApplySize(requested_);

  _WindowSupport::Initialize();
  (*_mImplicitWindowList)[Class().name] = std::static_pointer_cast<Window>(self);
  _WindowSupport::Windows->push_back(std::static_pointer_cast<Window>(self));

  RaiseClassEvent(self, "Layout");
  RaiseClassEvent(self, "CreateControls");
  RaiseClassEvent(self, "Open");

  // The controls were placed for the size asked for; from now on they follow the
  // size the window really has.
  built_ = true;
  PlaceControls();

  if (visible_ && !closed_) {
    KeepReachable();
    if (fullScreen_) peer_->SetFullScreen(true);
    peer_->Show();
    shown_ = true;
  }
}

ObjectRef Window::__New(const ClassRecord& controlClass) {
  ObjectRef object = RuntimeNewObject(controlClass);
  auto control = std::dynamic_pointer_cast<Control>(object);
  if (!control) ThrowIllegalCast(*object, Control::__Lookup());
  control->SetWindow(std::static_pointer_cast<Window>(Self()));
  return object;
}

void Window::_AddControl(const String& name, const ObjectRef& object) {
  if (!object) RaiseNilObjectException();
  auto control = std::dynamic_pointer_cast<Control>(object);
  if (!control) ThrowIllegalCast(*object, Control::__Lookup());
  control->SetWindow(std::static_pointer_cast<Window>(Self()));
  controls_.emplace_back(name, control);
  if (auto* rect = dynamic_cast<RectControl*>(control.get()); rect && rect->Peer() && peer_) {
    peer_->AddControl(*rect->Peer());
  }
}

std::shared_ptr<Control> Window::ControlByName(std::string_view name) const {
  for (const auto& [controlName, control] : controls_) {
    if (controlName == name) return control;
  }
  return nullptr;
}

// ---- closing ----------------------------------------------------------------

void Window::Close() {
  if (closing_ || closed_) return;
  auto self = Self();  // the window outlives its own Close handler
  const Value cancel[] = {Value(false)};
  Value answer = RaiseClassEvent(self, "CancelClose", cancel);
  if (const auto* refused = std::get_if<bool>(&answer); refused && *refused) return;

  closing_ = true;
  // The window stays registered until its Close handler has returned, and is
  // closed even when that handler fails.
  struct Finish {
    Window& window;
    ~Finish() {
      window.closed_ = true;
      window.closing_ = false;
      if (window.peer_) window.peer_->Destroy();
      window.Unregister();
    }
  } finish{*this};
  RaiseClassEvent(self, "Close");
}

void Window::Unregister() {
  if (_mImplicitWindowList) {
    auto it = _mImplicitWindowList->find(Class().name);
    if (it != _mImplicitWindowList->end() && it->second.lock().get() == this) _mImplicitWindowList->erase(it);
  }
  if (_WindowSupport::Windows) {
    auto& list = *_WindowSupport::Windows;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& w) { return w.get() == this; }),
               list.end());
  }
}

// ---- geometry ---------------------------------------------------------------

ui::Point Window::Screen0Origin() const {
  auto screens = ui::CurrentPlatform().Screens();
  if (screens.empty()) return {};
  return {screens[0].left, screens[0].top};
}

int32_t Window::Top() const {
  if (peer_ && !peer_->CanPosition()) return 0;
  return inFullScreen_ ? beforeFullScreen_.position.y : position_.y;
}
int32_t Window::Left() const {
  if (peer_ && !peer_->CanPosition()) return 0;
  return inFullScreen_ ? beforeFullScreen_.position.x : position_.x;
}
int32_t Window::Width() const { return inFullScreen_ ? beforeFullScreen_.size.width : size_.width; }
int32_t Window::Height() const { return inFullScreen_ ? beforeFullScreen_.size.height : size_.height; }

// While full screen, what code sets is the geometry the window answers; the
// window itself keeps covering the screen.
void Window::SetTop(int32_t top) {
  (inFullScreen_ ? beforeFullScreen_.position : position_).y = top;
  ApplyPosition();
}

void Window::SetLeft(int32_t left) {
  (inFullScreen_ ? beforeFullScreen_.position : position_).x = left;
  ApplyPosition();
}

void Window::ApplyPosition() {
  if (!peer_ || !peer_->CanPosition() || inFullScreen_) return;
  if (shown_) KeepReachable();
  const ui::Point origin = Screen0Origin();
  peer_->SetPosition({AddSaturated(origin.x, position_.x), AddSaturated(origin.y, position_.y)});
}

void Window::SetWidth(int32_t width) { ApplySize({width, requested_.height}); }
void Window::SetHeight(int32_t height) { ApplySize({requested_.width, height}); }

// The size is held to the window's limits, and also to the desktop's area: a
// window larger than all screens together is of no use, and the display server
// drops a client whose window surface it cannot allocate.
void Window::ApplySize(ui::Size requested) {
  requested_ = requested;
  ui::Size held = WithinLimits(requested);
  // Only a window on the toolkit has screens to fit; the limit is applied again
  // when its peer is made.
  const ui::Size desktop = peer_ ? DesktopSize(ui::CurrentPlatform().Screens()) : ui::Size{};
  if (desktop.width > 0 && desktop.height > 0) {
    held.width = std::max(std::min(held.width, desktop.width), minSize_.width);
    held.height = std::max(std::min(held.height, desktop.height), minSize_.height);
  }
  if (inFullScreen_) {
    beforeFullScreen_.size = held;
    return;
  }
  size_ = held;
  if (peer_ && size_.width > 0 && size_.height > 0) peer_->SetContentSize(size_);
  PlaceControls();
  if (shown_) KeepReachable();
}

ui::Size Window::WithinLimits(ui::Size requested) const {
  return {Clamp(requested.width, minSize_.width, maxSize_.width),
          Clamp(requested.height, minSize_.height, maxSize_.height)};
}

// The layout gives each control's bounds for the window's size as the layout
// asked for it. While the window is built its controls follow the sizes asked
// for, held only to the window's own limits; once built they follow the size the
// window has, which the desktop may hold smaller. So the locks keep the layout's
// distances to the window's edges whatever held the window.
void Window::PlaceControls() {
  const ui::Size target = built_ ? size_ : WithinLimits(requested_);
  FollowContentSize({std::max(target.width, 0), std::max(target.height, 0)});
}

// Both sizes are never negative, so their difference fits.
void Window::FollowContentSize(ui::Size size) {
  const int32_t dw = size.width - laidOutSize_.width, dh = size.height - laidOutSize_.height;
  laidOutSize_ = size;
  if (dw == 0 && dh == 0) return;
  for (auto& [name, control] : controls_) {
    if (auto* rect = dynamic_cast<RectControl*>(control.get())) rect->FollowWindowResize(dw, dh);
  }
}

void Window::KeepReachable() {
  if (!peer_ || !peer_->CanPosition()) return;
  const auto screens = ui::CurrentPlatform().Screens();
  if (screens.empty()) return;
  const ui::Point origin{screens[0].left, screens[0].top};
  const ui::Size frame = peer_->FrameSize();
  const ui::Rect outer{AddSaturated(origin.x, position_.x), AddSaturated(origin.y, position_.y),
                       size_.width + frame.width, size_.height + frame.height};
  const ui::Point reachable = ReachablePosition(outer, screens);
  if (reachable.x != outer.left || reachable.y != outer.top) {
    position_ = {reachable.x - origin.x, reachable.y - origin.y};
    peer_->SetPosition(reachable);
  }
}

ui::Point ReachablePosition(const ui::Rect& outer, const std::vector<ui::Rect>& screens) {
  auto overlaps = [&](const ui::Rect& s) {
    return int64_t{outer.left} < int64_t{s.left} + s.width && int64_t{outer.left} + outer.width > s.left &&
           int64_t{outer.top} < int64_t{s.top} + s.height && int64_t{outer.top} + outer.height > s.top;
  };
  if (screens.empty() || std::any_of(screens.begin(), screens.end(), overlaps))
    return {outer.left, outer.top};

  // The top strip: the title bar's height or so, across enough of the width to grab.
  const int64_t strip = std::min<int64_t>(32, std::max(outer.height, 1));
  const int64_t grab = std::min<int64_t>(64, std::max(outer.width, 1));
  ui::Point best{outer.left, outer.top};
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const auto& s : screens) {
    int64_t x = outer.left, y = outer.top;
    const int64_t right = int64_t{s.left} + s.width, bottom = int64_t{s.top} + s.height;
    if (x + outer.width < s.left + grab) x = s.left + grab - outer.width;
    if (x > right - grab) x = right - grab;
    if (y < s.top) y = s.top;
    if (y + strip > bottom) y = bottom - strip;
    const double distance =
        std::hypot(static_cast<double>(x - outer.left), static_cast<double>(y - outer.top));
    if (distance < bestDistance) {
      bestDistance = distance;
      best = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
    }
  }
  return best;
}

void Window::SetMinWidth(int32_t v) { ApplyLimits({v, minSize_.height}, maxSize_); }
void Window::SetMinHeight(int32_t v) { ApplyLimits({minSize_.width, v}, maxSize_); }
void Window::SetMaxWidth(int32_t v) { ApplyLimits(minSize_, {v, maxSize_.height}); }
void Window::SetMaxHeight(int32_t v) { ApplyLimits(minSize_, {maxSize_.width, v}); }

void Window::ApplyLimits(ui::Size minimum, ui::Size maximum) {
  minSize_ = minimum;
  maxSize_ = maximum;
  if (peer_) peer_->SetSizeLimits(minSize_, maxSize_);
  ApplySize(requested_);  // the size asked for, held to the new limits
}

// ---- appearance -------------------------------------------------------------

void Window::SetTitle(String title) {
  title_ = std::move(title);
  if (peer_) peer_->SetTitle(title_);
}

// A visible window is shown once its construction is complete (Constructor).
void Window::SetVisible(bool visible) { visible_ = visible; }

void Window::SetFullScreen(bool fullScreen) {
  fullScreen_ = fullScreen;
  if (peer_ && shown_) peer_->SetFullScreen(fullScreen);
}

void Window::SetResizeable(bool resizeable) {
  resizeable_ = resizeable;
  if (peer_) peer_->SetResizable(resizeable);
}

void Window::SetCloseButton(bool v) { ApplyDecorations(&ui::WindowDecorations::closeButton, v); }
void Window::SetMinimizeButton(bool v) { ApplyDecorations(&ui::WindowDecorations::minimizeButton, v); }
void Window::SetMaximizeButton(bool v) { ApplyDecorations(&ui::WindowDecorations::maximizeButton, v); }

void Window::ApplyDecorations(bool ui::WindowDecorations::*button, bool v) {
  decorations_.*button = v;
  if (peer_) peer_->SetDecorations(decorations_);
}

// ---- toolkit events ---------------------------------------------------------

void Window::OnCloseRequest() {
  RunGuarded([this] { Close(); });
}

void Window::OnGeometryChanged(ui::Point outerPosition, ui::Size contentSize) {
  RunGuarded([&] {
    if (closed_) return;
    if (peer_ && peer_->CanPosition()) {
      const ui::Point origin = Screen0Origin();
      position_ = {outerPosition.x - origin.x, outerPosition.y - origin.y};
    }
    if (contentSize != size_ && contentSize.width > 0 && contentSize.height > 0) {
      size_ = contentSize;
      // The user's size is the one asked for from now on; the screen's, while
      // full screen, is not.
      if (!inFullScreen_) requested_ = contentSize;
      PlaceControls();
      RaiseClassEvent(Self(), "Resized");
    }
  });
}

void Window::OnFullScreenChanged(bool fullScreen) {
  RunGuarded([&] {
    if (closed_ || fullScreen == inFullScreen_) return;
    if (fullScreen) beforeFullScreen_ = {position_, size_};
    inFullScreen_ = fullScreen;
  });
}

void Window::OnMaximized() {
  RunGuarded([this] {
    if (!closed_) RaiseClassEvent(Self(), "Maximize");
  });
}

// ---- the implicit-instance registry -------------------------------------------

ObjectRef _GetImplicitWindow(const String& classPath) {
  if (!_mImplicitWindowList) return nullptr;
  auto it = _mImplicitWindowList->find(classPath);
  if (it == _mImplicitWindowList->end()) return nullptr;
  return it->second.lock();
}

}  // namespace fw
