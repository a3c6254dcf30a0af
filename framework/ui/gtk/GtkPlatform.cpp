/*
 * Implements the Platform interface on GTK by passing each request to a specialised peer or
 * helper. Initialize comes first, since it brings up GTK before any peer creates a widget.
 * RunEventLoop then blocks until QuitEventLoop is called, and gives up the instance claim on its
 * way out.
 */
#include "framework/ui/gtk/GtkPlatform.h"

#include <gtk/gtk.h>

#include "framework/runtime/Exceptions.h"
#include "framework/ui/gtk/GtkTextFieldPeer.h"
#include "framework/ui/gtk/GtkWebViewPeer.h"
#include "framework/ui/gtk/GtkWindowPeer.h"
#include "framework/ui/gtk/Monitors.h"
#include "framework/ui/gtk/OpenUri.h"
#include "framework/ui/gtk/ToolkitUserFolders.h"

namespace fw::ui {

std::unique_ptr<Platform> CreateGtkPlatform() { return std::make_unique<gtk::GtkPlatform>(); }

namespace gtk {

Launch GtkPlatform::Initialize(const std::string& applicationID) {
  KeepToolkitUserFoldersUsable();
  // gtk_init_check returns false when no display opens, where gtk_init would end the program. The
  // caller thus gets an exception, and the application ID has not been claimed yet.
  if (!gtk_init_check(nullptr, nullptr))
    throw RuntimeException("cannot open display: GTK could not be initialized");
  return instance_.Claim(applicationID);
}

std::unique_ptr<WindowPeer> GtkPlatform::CreateWindow(WindowPeerEvents& events) {
  return std::make_unique<GtkWindowPeer>(events);
}

std::unique_ptr<TextFieldPeer> GtkPlatform::CreateTextField() { return std::make_unique<GtkTextFieldPeer>(); }

std::unique_ptr<WebViewPeer> GtkPlatform::CreateWebView(WebViewPeerEvents& events) {
  return std::make_unique<GtkWebViewPeer>(events);
}

std::vector<Rect> GtkPlatform::Screens() { return ListMonitors(); }

void GtkPlatform::OpenURL(const std::string& url) { OpenUriWithDefaultHandler(url); }

void GtkPlatform::RunEventLoop(const std::function<void()>& onTerminate) {
  loop_.Run(onTerminate);
  // The application has ended; what remains is tearing down.
  instance_.Release();
}

void GtkPlatform::QuitEventLoop() { loop_.Quit(); }

}  // namespace gtk
}  // namespace fw::ui
