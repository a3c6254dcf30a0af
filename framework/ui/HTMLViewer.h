#pragma once
// The HTML viewer: a web view. Its page operations go through the HTML viewer
// component's entry points; its events (CancelLoad, NewWindow, DocumentComplete)
// are raised to the handlers installed on the instance.
#include <memory>

#include "framework/ui/Control.h"

namespace fw {

class HTMLViewer : public RectControl, private ui::WebViewPeerEvents {
 public:
  static const ClassRecord& __Lookup();
  static void __ctblinit();

  explicit HTMLViewer(const ClassRecord& cls) : RectControl(cls) {}

  // Starts loading the URL (through the component's "LoadURL" entry point).
  void LoadURL(const String& url);

  ui::WebViewPeer* WebPeer() const { return dynamic_cast<ui::WebViewPeer*>(Peer()); }

 protected:
  std::unique_ptr<ui::ControlPeer> CreatePeer() override;

 private:
  ui::WebViewPeer* OnNewWindow() override;
  bool OnCancelLoad(const std::string& url) override;
  void OnDocumentComplete(const std::string& url) override;
  bool OnEditShortcut(const std::string& menuItem) override;
};

}  // namespace fw
