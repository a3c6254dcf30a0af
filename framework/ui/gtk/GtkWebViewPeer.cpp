#include "framework/ui/gtk/GtkWebViewPeer.h"

#include <algorithm>
#include <cstdio>

#include "framework/ui/gtk/EditShortcuts.h"
#include "framework/ui/gtk/NavigationRequests.h"
#include "framework/ui/gtk/SignalGuard.h"
#include "framework/ui/gtk/WebContext.h"

namespace fw::ui::gtk {

namespace {
GtkWidget* NewWebView() {
  return GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", SharedWebContext(),
                                 "settings", SharedWebSettings(), nullptr));
}
}  // namespace

GtkWebViewPeer::GtkWebViewPeer(WebViewPeerEvents& events)
    : GtkControlPeer(NewWebView()), events_(events) {
  g_signal_connect(View(), "create", G_CALLBACK(OnCreate), this);
  g_signal_connect(View(), "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(View(), "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(View(), "key-press-event", G_CALLBACK(OnKeyPress), this);
  g_signal_connect(View(), "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
}

GtkWebViewPeer::~GtkWebViewPeer() {
  newWindows_.clear();
  g_signal_handlers_disconnect_by_data(View(), this);
}

void GtkWebViewPeer::LoadURL(const std::string& url) { webkit_web_view_load_uri(View(), url.c_str()); }

void GtkWebViewPeer::StopLoading() { webkit_web_view_stop_loading(View()); }

bool GtkWebViewPeer::CanGoBack() const { return webkit_web_view_can_go_back(View()); }

bool GtkWebViewPeer::CanGoForward() const { return webkit_web_view_can_go_forward(View()); }

void GtkWebViewPeer::GoBack() { webkit_web_view_go_back(View()); }

void GtkWebViewPeer::GoForward() { webkit_web_view_go_forward(View()); }

WebKitWebView* GtkWebViewPeer::TakeNewWindow(WebKitWebView* opener) {
  newWindows_.push_back(std::make_unique<NewWindowView>(
      opener, events_, [this](NewWindowView* done) { DropNewWindow(done); }));
  return newWindows_.back()->View();
}

void GtkWebViewPeer::DropNewWindow(NewWindowView* view) {
  std::erase_if(newWindows_, [view](const auto& owned) { return owned.get() == view; });
}

GtkWidget* GtkWebViewPeer::OnCreate(WebKitWebView* view, WebKitNavigationAction*, gpointer self) {
  return Guarded("new window request", static_cast<GtkWidget*>(nullptr), [&]() -> GtkWidget* {
    WebViewPeer* answer = static_cast<GtkWebViewPeer*>(self)->events_.OnNewWindow();
    if (!answer) return nullptr;  // no new window at all
    auto* taker = dynamic_cast<GtkWebViewPeer*>(answer);
    if (!taker) {
      std::fprintf(stderr, "pellorin: a new window can only go to a GTK web view\n");
      return nullptr;
    }
    return GTK_WIDGET(taker->TakeNewWindow(view));
  });
}

gboolean GtkWebViewPeer::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type, gpointer self) {
  return Guarded("navigation", FALSE, [&]() -> gboolean {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
    const std::string url = NavigationUrl(decision);
    if (!IsRealUrl(url)) return FALSE;
    if (!static_cast<GtkWebViewPeer*>(self)->events_.OnCancelLoad(url)) return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
  });
}

void GtkWebViewPeer::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  Guarded("document complete", [&] {
    const gchar* uri = webkit_web_view_get_uri(view);
    static_cast<GtkWebViewPeer*>(self)->events_.OnDocumentComplete(uri ? uri : "");
  });
}

gboolean GtkWebViewPeer::OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
  return Guarded("edit shortcut", FALSE, [&]() -> gboolean {
    const char* item = EditShortcutFor(event->keyval, static_cast<GdkModifierType>(event->state));
    if (!item) return FALSE;
    // False lets the engine do its own editing.
    return static_cast<GtkWebViewPeer*>(self)->events_.OnEditShortcut(item) ? TRUE : FALSE;
  });
}

void GtkWebViewPeer::OnWebProcessTerminated(WebKitWebView*,
                                            WebKitWebProcessTerminationReason reason, gpointer) {
  const char* why = reason == WEBKIT_WEB_PROCESS_CRASHED               ? "crashed"
                    : reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "ran out of memory"
                                                                          : "was ended";
  std::fprintf(stderr, "pellorin: the web content process %s\n", why);
}

}  // namespace fw::ui::gtk
