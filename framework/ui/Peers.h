#pragma once
// The toolkit seam: what the framework's windows and controls need from the
// desktop toolkit. The GTK/WebKit implementation lives in framework/ui/gtk; tests
// may install their own. Coordinates here are the toolkit's logical pixels in the
// desktop's global space (the framework converts to screen-0-relative values).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw::ui {

struct Point {
  int32_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
struct Size {
  int32_t width = 0, height = 0;
  bool operator==(const Size&) const = default;
};
struct Rect {
  int32_t left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

// ---- controls -------------------------------------------------------------

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  // Position and size within the window's content area.
  virtual void SetBounds(const Rect& bounds) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // Queues a redraw of the whole control, its background erased first when asked.
  virtual void QueueRedraw(bool eraseBackground) = 0;
};

class TextFieldPeer : public ControlPeer {
 public:
  virtual void SetText(const std::string& text) = 0;
};

class WebViewPeer;

// What a web view reports to the framework. Called on the main thread from the
// toolkit's signal handlers; implementations never throw.
class WebViewPeerEvents {
 public:
  // A page asks for a new window. Answer the viewer that receives it, or nullptr
  // for no new window at all.
  virtual WebViewPeer* OnNewWindow() = 0;
  // A main-frame navigation to a real URL (not empty, not about:blank) is about
  // to start in this viewer; true cancels it.
  virtual bool OnCancelLoad(const std::string& url) = 0;
  // The main frame finished loading this URL.
  virtual void OnDocumentComplete(const std::string& url) = 0;
  // An Edit-menu shortcut was pressed while the viewer has the focus; the item is
  // "EditCut", "EditCopy", "EditPaste", "EditSelectAll" or "EditClear". True means
  // handled: the engine must not do its own editing.
  virtual bool OnEditShortcut(const std::string& menuItem) = 0;

 protected:
  ~WebViewPeerEvents() = default;
};

class WebViewPeer : public ControlPeer {
 public:
  virtual void LoadURL(const std::string& url) = 0;
  virtual void StopLoading() = 0;
  virtual bool CanGoBack() const = 0;
  virtual bool CanGoForward() const = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
};

// ---- windows --------------------------------------------------------------

class WindowPeerEvents {
 public:
  // The window manager asks to close the window (close button, wmctrl -c, ...).
  // The peer does not close by itself; the framework calls Destroy.
  virtual void OnCloseRequest() = 0;
  // The window was moved or resized (configure), by code, user or window manager.
  virtual void OnGeometryChanged(Point outerPosition, Size contentSize) = 0;
  // The window became maximised.
  virtual void OnMaximized() = 0;
  // The window entered (true) or left (false) full screen, whoever asked for it:
  // the program, a page or the window manager.
  virtual void OnFullScreenChanged(bool fullScreen) = 0;

 protected:
  ~WindowPeerEvents() = default;
};

struct WindowDecorations {
  bool closeButton = true;
  bool minimizeButton = true;
  bool maximizeButton = true;
};

class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  virtual void SetTitle(const std::string& title) = 0;
  // Size of the content area.
  virtual void SetContentSize(Size size) = 0;
  // Outer top-left corner of the frame, in global coordinates.
  virtual void SetPosition(Point outerPosition) = 0;
  // False where a client cannot place its own windows (Wayland).
  virtual bool CanPosition() const = 0;
  // Size of the frame around the content area, as far as known (0 without a WM).
  virtual Size FrameSize() const = 0;
  virtual void SetSizeLimits(Size minimum, Size maximum) = 0;
  virtual void SetResizable(bool resizable) = 0;
  virtual void SetDecorations(const WindowDecorations& decorations) = 0;
  virtual void SetFullScreen(bool fullScreen) = 0;
  // Places a control's widget in the content area.
  virtual void AddControl(ControlPeer& control) = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

// ---- the toolkit ----------------------------------------------------------

// How a launch goes on once the toolkit is up.
enum class Launch {
  Run,                      // this process is the user's running instance
  HandedToRunningInstance,  // another one runs, and was asked to bring its windows to the front
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Brings up the toolkit and claims the user's one running instance of the
  // program named `applicationID` (none for an empty id). Throws
  // fw::RuntimeException when the toolkit cannot start (no display).
  virtual Launch Initialize(const std::string& applicationID) = 0;
  virtual std::unique_ptr<WindowPeer> CreateWindow(WindowPeerEvents& events) = 0;
  virtual std::unique_ptr<TextFieldPeer> CreateTextField() = 0;
  virtual std::unique_ptr<WebViewPeer> CreateWebView(WebViewPeerEvents& events) = 0;
  // The monitors in global coordinates; index 0 is the primary one.
  virtual std::vector<Rect> Screens() = 0;
  // Hands an already vetted URL to the desktop's default handler, without blocking.
  virtual void OpenURL(const std::string& url) = 0;
  // Runs the event loop until QuitEventLoop. `onTerminate` runs on the main loop
  // when SIGTERM, SIGINT or SIGHUP arrives.
  virtual void RunEventLoop(const std::function<void()>& onTerminate) = 0;
  // Ends the loop once the running handler has returned.
  virtual void QuitEventLoop() = 0;
};

// The platform in use. The GTK one is made on first use unless another was installed.
Platform& CurrentPlatform();
void InstallPlatform(std::unique_ptr<Platform> platform);
std::unique_ptr<Platform> CreateGtkPlatform();

}  // namespace fw::ui
