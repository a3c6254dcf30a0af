/*
 * Connects a WebKitWebView to the framework: engine signals arrive in static handlers that get the
 * peer as user data and pass the question or news to events_. Presses are recorded in actions_,
 * which OnCreate asks before granting a new window and OnDecidePolicy hands to the check for
 * outside navigations. A granted window goes to the viewer that OnNewWindow names, which keeps it
 * as a hidden view in newWindows_.
 */
#include "framework/ui/gtk/GtkWebViewPeer.h"

#include <algorithm>

#include "framework/runtime/Diagnostic.h"
#include "framework/ui/gtk/EditShortcuts.h"
#include "framework/ui/gtk/NavigationRequests.h"
#include "framework/ui/gtk/OutsideNavigations.h"
#include "framework/ui/gtk/SignalGuard.h"
#include "framework/ui/gtk/WebContext.h"

namespace fw::ui::gtk {

namespace {
GtkWidget* NewWebView() {
  // A view's web context can only be set during construction, so it is passed as a property here.
  return GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", SharedWebContext(), "settings",
                                 SharedWebSettings(), nullptr));
}
}  // namespace

GtkWebViewPeer::GtkWebViewPeer(WebViewPeerEvents& events) : GtkControlPeer(NewWebView()), events_(events) {
  g_signal_connect(View(), "create", G_CALLBACK(OnCreate), this);
  g_signal_connect(View(), "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(View(), "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(View(), "key-press-event", G_CALLBACK(OnKeyPress), this);
  for (const char* press : {"button-press-event", "touch-event"})
    g_signal_connect(View(), press, G_CALLBACK(OnUserInput), this);
}

GtkWebViewPeer::~GtkWebViewPeer() {
  // Hidden views go first because their callbacks use this peer. The handlers are then
  // disconnected, so a widget that another reference keeps alive cannot call into a deleted peer.
  newWindows_.Clear();
  g_signal_handlers_disconnect_by_data(View(), this);
}

void GtkWebViewPeer::LoadURL(const std::string& url) { webkit_web_view_load_uri(View(), url.c_str()); }

void GtkWebViewPeer::StopLoading() { webkit_web_view_stop_loading(View()); }

bool GtkWebViewPeer::CanGoBack() const { return webkit_web_view_can_go_back(View()); }

bool GtkWebViewPeer::CanGoForward() const { return webkit_web_view_can_go_forward(View()); }

void GtkWebViewPeer::GoBack() { webkit_web_view_go_back(View()); }

void GtkWebViewPeer::GoForward() { webkit_web_view_go_forward(View()); }

WebKitWebView* GtkWebViewPeer::TakeNewWindow(WebKitWebView* opener) {
  return newWindows_.Emplace(opener, events_, [this](NewWindowView* done) { DropNewWindow(done); }).View();
}

// Runs inside the hidden view's own idle or timeout callback, so the view may be gone when this
// returns; those callbacks do not touch it afterwards.
void GtkWebViewPeer::DropNewWindow(NewWindowView* view) { newWindows_.Remove(view); }

GtkWidget* GtkWebViewPeer::OnCreate(WebKitWebView* view, WebKitNavigationAction*, gpointer self) {
  return Guarded("new window request", static_cast<GtkWidget*>(nullptr), [&]() -> GtkWidget* {
    auto* peer = static_cast<GtkWebViewPeer*>(self);
    // Asked before OnNewWindow, so a refused request never reaches the application. Both refusals
    // return null, which opens nothing; they differ only in whether the problem is reported.
    switch (peer->actions_.HandOff()) {
      case UserActions::Answer::kGranted: break;
      case UserActions::Answer::kRefused:
        ReportProblem(
            "a page's further new windows were refused: one click or key press hands on at most one page");
        return nullptr;
      case UserActions::Answer::kRefusedQuietly: return nullptr;
    }
    WebViewPeer* answer = peer->events_.OnNewWindow();
    if (!answer) return nullptr;  // no new window at all
    auto* taker = dynamic_cast<GtkWebViewPeer*>(answer);
    if (!taker) {
      ReportProblem("a new window can only go to a GTK web view");
      return nullptr;
    }
    // The taker may be another viewer than the one whose page asked. The opener is still `view`,
    // but the taker keeps the hidden view and its events decide the first navigation.
    return GTK_WIDGET(taker->TakeNewWindow(view));
  });
}

gboolean GtkWebViewPeer::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type, gpointer self) {
  return Guarded("navigation", FALSE, [&]() -> gboolean {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
    const std::string url = NavigationUrl(decision);
    if (!IsRealUrl(url)) return FALSE;
    auto* peer = static_cast<GtkWebViewPeer*>(self);
    // True from OnCancelLoad means the engine must not load the URL, so the decision is ignored
    // below. On false the outside-navigation check has its turn, and if that declines too, FALSE
    // leaves the decision to the engine.
    if (!peer->events_.OnCancelLoad(url))
      return TurnAwayOutsideNavigation(decision, url, peer->actions_) ? TRUE : FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
  });
}

void GtkWebViewPeer::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  // The signal comes at several stages of one load. The finished stage also follows a failed load,
  // so OnDocumentComplete does not prove success.
  if (event != WEBKIT_LOAD_FINISHED) return;
  Guarded("document complete", [&] {
    const gchar* uri = webkit_web_view_get_uri(view);
    static_cast<GtkWebViewPeer*>(self)->events_.OnDocumentComplete(uri ? uri : "");
  });
}

gboolean GtkWebViewPeer::OnUserInput(GtkWidget*, GdkEvent* event, gpointer self) {
  // Only the press that starts an action: not the second and third of a double
  // click, nor a touch's moves.
  const GdkEventType type = event->type;
  // GDK sends a double click as two plain presses and one GDK_2BUTTON_PRESS, so it begins two
  // actions, not three.
  if (type == GDK_BUTTON_PRESS || type == GDK_TOUCH_BEGIN)
    static_cast<GtkWebViewPeer*>(self)->actions_.Begin(UserActions::Clock::now());
  return FALSE;  // the engine still gets the event
}

gboolean GtkWebViewPeer::OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
  // Every key press starts an action, also one that the Edit shortcuts take.
  static_cast<GtkWebViewPeer*>(self)->actions_.Begin(UserActions::Clock::now());
  return Guarded("edit shortcut", FALSE, [&]() -> gboolean {
    // Ctrl+C with Caps Lock on still gives "EditCopy", while Ctrl+Shift+C gives null and goes on
    // to the engine.
    const char* item = EditShortcutFor(event->keyval, static_cast<GdkModifierType>(event->state));
    if (!item) return FALSE;
    // False lets the engine do its own editing.
    return static_cast<GtkWebViewPeer*>(self)->events_.OnEditShortcut(item) ? TRUE : FALSE;
  });
}

}  // namespace fw::ui::gtk
