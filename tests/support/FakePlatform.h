#pragma once
// A toolkit stand-in for tests without a display: records what the framework asks
// of it and lets a test raise the toolkit's events.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/Peers.h"

namespace fake {

using namespace fw::ui;

struct ControlState {
  Rect bounds{};
  bool visible = true;
  bool enabled = true;
  std::vector<bool> redraws;  // the erase-background flag of each redraw
};

class FakeTextField : public TextFieldPeer {
 public:
  void SetBounds(const Rect& b) override { state.bounds = b; }
  void SetVisible(bool v) override { state.visible = v; }
  void SetEnabled(bool v) override { state.enabled = v; }
  void QueueRedraw(bool erase) override { state.redraws.push_back(erase); }
  void SetText(const std::string& t) override { text = t; }
  ControlState state;
  std::string text;
};

class FakeWebView : public WebViewPeer {
 public:
  explicit FakeWebView(WebViewPeerEvents& e) : events(e) {}
  void SetBounds(const Rect& b) override { state.bounds = b; }
  void SetVisible(bool v) override { state.visible = v; }
  void SetEnabled(bool v) override { state.enabled = v; }
  void QueueRedraw(bool erase) override { state.redraws.push_back(erase); }
  void LoadURL(const std::string& url) override { loads.push_back(url); }
  void StopLoading() override {}
  bool CanGoBack() const override { return false; }
  bool CanGoForward() const override { return false; }
  void GoBack() override {}
  void GoForward() override {}
  WebViewPeerEvents& events;
  ControlState state;
  std::vector<std::string> loads;
};

class FakeWindow : public WindowPeer {
 public:
  explicit FakeWindow(WindowPeerEvents& e) : events(e) {}
  void SetTitle(const std::string& t) override { title = t; }
  void SetContentSize(Size s) override { contentSize = s; }
  void SetPosition(Point p) override {
    position = p;
    positionSets.push_back(p);
  }
  bool CanPosition() const override { return canPosition; }
  Size FrameSize() const override { return frame; }
  void SetSizeLimits(Size mn, Size mx) override {
    minimum = mn;
    maximum = mx;
  }
  void SetResizable(bool r) override { resizable = r; }
  void SetDecorations(const WindowDecorations& d) override { decorations = d; }
  void SetFullScreen(bool f) override { fullScreen = f; }
  void AddControl(ControlPeer& c) override { controls.push_back(&c); }
  void Show() override { shown = true; }
  void Destroy() override { destroyed = true; }

  WindowPeerEvents& events;
  std::string title;
  Size contentSize{}, frame{}, minimum{}, maximum{};
  Point position{};
  std::vector<Point> positionSets;
  bool canPosition = true, resizable = false, fullScreen = false, shown = false, destroyed = false;
  WindowDecorations decorations;
  std::vector<ControlPeer*> controls;
};

class FakePlatform : public Platform {
 public:
  Launch Initialize(const std::string& applicationID) override;
  std::unique_ptr<WindowPeer> CreateWindow(WindowPeerEvents& events) override;
  std::unique_ptr<TextFieldPeer> CreateTextField() override;
  std::unique_ptr<WebViewPeer> CreateWebView(WebViewPeerEvents& events) override;
  std::vector<Rect> Screens() override { return screens; }
  void OpenURL(const std::string& url) override { openedURLs.push_back(url); }
  void RunEventLoop(const std::function<void()>& onTerminate) override;
  void QuitEventLoop() override { ++quitRequests; }

  // What a test sets up.
  std::vector<Rect> screens{{0, 0, 1920, 1080}};
  std::function<void()> failOnInitialize;              // throws, when set
  std::function<void(FakePlatform&)> whileLoopRuns;    // the "user" during the loop
  std::function<void(FakePlatform&)> onCreateWebView;  // called before each viewer is made
  bool canPosition = true;
  Launch launch = Launch::Run;  // what Initialize answers

  // What the framework did.
  int initializations = 0;
  std::string applicationID;  // the id the last Initialize was given
  int loopRuns = 0;
  int quitRequests = 0;
  std::function<void()> terminate;  // the loop's termination handler, while it runs
  std::vector<std::string> openedURLs;
  // The peers are owned by the framework's objects: these point at them only
  // while a test keeps those objects alive.
  std::vector<FakeWindow*> windows;
  std::vector<FakeTextField*> textFields;
  std::vector<FakeWebView*> webViews;
};

// Installs a fresh FakePlatform as the current platform and returns it.
FakePlatform& InstallFakePlatform();

}  // namespace fake
