#include "framework/ui/gtk/NewWindowView.h"

#include <gtk/gtk.h>

#include "framework/runtime/Diagnostic.h"
#include "framework/ui/gtk/NavigationRequests.h"
#include "framework/ui/gtk/SignalGuard.h"
#include "framework/ui/gtk/WebContext.h"

namespace fw::ui::gtk {

NewWindowView::NewWindowView(WebKitWebView* opener, WebViewPeerEvents& events,
                             std::function<void(NewWindowView*)> onDone)
    : view_(WEBKIT_WEB_VIEW(g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", opener,
                                                           "settings", ScriptlessWebSettings(), nullptr)))),
      events_(events),
      onDone_(std::move(onDone)) {
  // Scripts are off: a page can write a script into its empty new window, or ask
  // for a javascript: URL there, and in a view nobody sees such a script could run
  // on unnoticed and steer the opener. The opener can still set its location.
  // Deliberately no "ready-to-show" handler: the view is never shown, and it
  // answers no further "create" either, so it opens no windows of its own.
  g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(view_, "close", G_CALLBACK(OnClose), this);
  // The engine's own answers would wait for the user: a modal print dialog that
  // keeps the program from ending, or an alert in a view nobody sees, which
  // would hold up the opener's page, whose web process this view shares.
  g_signal_connect(view_, "print", G_CALLBACK(OnPrint), this);
  g_signal_connect(view_, "script-dialog", G_CALLBACK(OnScriptDialog), this);
  emptySource_ = g_timeout_add_seconds(kEmptyLifetimeSeconds, OnStayedEmpty, this);
}

NewWindowView::~NewWindowView() {
  if (dropSource_) g_source_remove(dropSource_);
  if (emptySource_) g_source_remove(emptySource_);
  g_signal_handlers_disconnect_by_data(view_, this);
  gtk_widget_destroy(GTK_WIDGET(view_));
  g_object_unref(view_);
}

void NewWindowView::DropSoon() {
  if (!dropSource_) dropSource_ = g_idle_add(OnDropIdle, this);
}

gboolean NewWindowView::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                       WebKitPolicyDecisionType type, gpointer self) {
  return Guarded("new window navigation", FALSE, [&]() -> gboolean {
    auto* view = static_cast<NewWindowView*>(self);
    if (view->offered_) return FALSE;
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
      return FALSE;
    const std::string url = NavigationUrl(decision);
    if (!IsRealUrl(url)) return FALSE;  // the new window's empty first document
    view->offered_ = true;
    if (view->emptySource_) {
      g_source_remove(view->emptySource_);
      view->emptySource_ = 0;
    }
    if (!view->events_.OnCancelLoad(url)) return FALSE;  // it loads here, unseen
    webkit_policy_decision_ignore(decision);
    view->DropSoon();
    return TRUE;
  });
}

void NewWindowView::OnClose(WebKitWebView*, gpointer self) {
  static_cast<NewWindowView*>(self)->DropSoon();  // the page called window.close()
}

void NewWindowView::Drop() {
  if (!onDone_) return;
  // Moved out first: the call may delete this object and with it its own members.
  auto onDone = std::move(onDone_);
  Guarded("dropping a new window", [&] { onDone(this); });
}

gboolean NewWindowView::OnPrint(WebKitWebView*, WebKitPrintOperation*, gpointer self) {
  auto* view = static_cast<NewWindowView*>(self);
  if (!view->printRefused_)
    ReportProblem("a page's print request was refused: it was for a hidden new window");
  view->printRefused_ = true;
  return TRUE;
}

gboolean NewWindowView::OnScriptDialog(WebKitWebView*, WebKitScriptDialog*, gpointer) {
  return TRUE;  // answered as dismissed when the signal returns
}

gboolean NewWindowView::OnDropIdle(gpointer self) {
  auto* view = static_cast<NewWindowView*>(self);
  view->dropSource_ = 0;
  view->Drop();
  return G_SOURCE_REMOVE;
}

gboolean NewWindowView::OnStayedEmpty(gpointer self) {
  auto* view = static_cast<NewWindowView*>(self);
  view->emptySource_ = 0;
  view->Drop();
  return G_SOURCE_REMOVE;
}

}  // namespace fw::ui::gtk
