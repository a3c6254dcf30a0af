/*
 * Links a web view's peer to the program: page loads go out through the plugin entry point table,
 * and the peer's reports come back as raised events. Handlers run inside RunGuarded, so an
 * exception ends the event loop instead of unwinding through the toolkit, and the answer set
 * beforehand is returned.
 */
#include "framework/ui/HTMLViewer.h"

#include "framework/ui/HTMLViewerPlugin.h"
#include "framework/ui/Module.h"

namespace fw {

void HTMLViewer::LoadURL(const String& url) {
  const Value args[] = {Value(url)};
  PluginEntrypoint("_HTMLViewerPlugin.LoadURL(url as String)").Invoke(shared_from_this(), args);
}

std::unique_ptr<ui::ControlPeer> HTMLViewer::CreatePeer() {
  return ui::CurrentPlatform().CreateWebView(*this);
}

ui::WebViewPeer* HTMLViewer::OnNewWindow() {
  ui::WebViewPeer* target = nullptr;
  RunGuarded([&] {
    Value answer = RaiseEvent("NewWindow");
    // An answer that is no object, or an object of another class, leaves target null: no new
    // window.
    if (const auto* object = std::get_if<ObjectRef>(&answer)) {
      if (auto* viewer = dynamic_cast<HTMLViewer*>(object->get())) target = viewer->WebPeer();
    }
  });
  return target;
}

bool HTMLViewer::OnCancelLoad(const std::string& url) {
  bool cancel = false;
  RunGuarded([&] {
    const Value args[] = {Value(url)};
    cancel = AsBoolean(RaiseEvent("CancelLoad", args));
  });
  return cancel;
}

void HTMLViewer::OnDocumentComplete(const std::string& url) {
  RunGuarded([&] {
    const Value args[] = {Value(url)};
    RaiseEvent("DocumentComplete", args);
  });
}

bool HTMLViewer::OnEditShortcut(const std::string& menuItem) {
  bool handled = false;
  RunGuarded([&] { handled = HandleMenuItem(menuItem); });
  return handled;
}

}  // namespace fw
