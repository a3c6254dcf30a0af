/*
 * Stands in for the toolkit by counting calls, running the hooks a test has set, and keeping a raw
 * pointer to each peer before its ownership passes to the caller.
 */
#include "tests/support/FakePlatform.h"

namespace fake {

Launch FakePlatform::Initialize(const std::string& id) {
  ++initializations;
  applicationID = id;
  // Runs after the count and id are stored, so an attempt that throws here is still recorded.
  if (failOnInitialize) failOnInitialize();
  return launch;
}

std::unique_ptr<WindowPeer> FakePlatform::CreateWindow(WindowPeerEvents& events) {
  auto w = std::make_unique<FakeWindow>(events);
  w->canPosition = canPosition;
  windows.push_back(w.get());
  return w;
}

std::unique_ptr<TextFieldPeer> FakePlatform::CreateTextField() {
  auto t = std::make_unique<FakeTextField>();
  textFields.push_back(t.get());
  return t;
}

std::unique_ptr<WebViewPeer> FakePlatform::CreateWebView(WebViewPeerEvents& events) {
  if (onCreateWebView) onCreateWebView(*this);
  auto v = std::make_unique<FakeWebView>(events);
  webViews.push_back(v.get());
  return v;
}

void FakePlatform::RunEventLoop(const std::function<void()>& onTerminate) {
  ++loopRuns;
  terminate = onTerminate;
  if (whileLoopRuns) whileLoopRuns(*this);
  // The handler is cleared once the loop ends, so a test can raise termination only from
  // whileLoopRuns.
  terminate = nullptr;
}

FakePlatform& InstallFakePlatform() {
  auto platform = std::make_unique<FakePlatform>();
  FakePlatform& ref = *platform;
  fw::ui::InstallPlatform(std::move(platform));
  return ref;
}

}  // namespace fake
