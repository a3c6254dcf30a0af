/*
 * Declares the Platform implementation that makes GTK windows, text fields and web views. It holds
 * the two pieces of state that last between calls: the event loop and the instance claim.
 */
#pragma once
#include "framework/ui/Peers.h"
#include "framework/ui/gtk/EventLoop.h"
#include "framework/ui/gtk/SingleInstance.h"

namespace fw::ui::gtk {

// The toolkit on GTK 3 and WebKitGTK.
class GtkPlatform final : public Platform {
 public:
  Launch Initialize(const std::string& applicationID) override;
  std::unique_ptr<WindowPeer> CreateWindow(WindowPeerEvents& events) override;
  std::unique_ptr<TextFieldPeer> CreateTextField() override;
  std::unique_ptr<WebViewPeer> CreateWebView(WebViewPeerEvents& events) override;
  std::vector<Rect> Screens() override;
  void OpenURL(const std::string& url) override;
  void RunEventLoop(const std::function<void()>& onTerminate) override;
  void QuitEventLoop() override;

 private:
  // Remembers an early quit, so QuitEventLoop may come before RunEventLoop.
  EventLoop loop_;
  SingleInstance instance_;
};

}  // namespace fw::ui::gtk
