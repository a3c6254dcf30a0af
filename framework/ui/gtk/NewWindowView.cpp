#include "framework/ui/gtk/NewWindowView.h"

#include <gtk/gtk.h>

#include "framework/ui/gtk/NavigationRequests.h"
#include "framework/ui/gtk/SignalGuard.h"

namespace fw::ui::gtk {

NewWindowView::NewWindowView(WebKitWebView* opener, WebViewPeerEvents& events,
                             std::function<void(NewWindowView*)> onDone)
    : view_(WEBKIT_WEB_VIEW(g_object_ref_sink(
          g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", opener, nullptr)))),
      events_(events),
      onDone_(std::move(onDone)) {
  // Deliberately no "ready-to-show" handler: the view is never shown, and it
  // answers no further "create" either, so it opens no windows of its own.
  g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(view_, "close", G_CALLBACK(OnClose), this);
}

NewWindowView::~NewWindowView() {
  if (dropSource_) g_source_remove(dropSource_);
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
    if (!view->events_.OnCancelLoad(url)) return FALSE;  // it loads here, unseen
    webkit_policy_decision_ignore(decision);
    view->DropSoon();
    return TRUE;
  });
}

void NewWindowView::OnClose(WebKitWebView*, gpointer self) {
  static_cast<NewWindowView*>(self)->DropSoon();  // the page called window.close()
}

gboolean NewWindowView::OnDropIdle(gpointer self) {
  auto* view = static_cast<NewWindowView*>(self);
  view->dropSource_ = 0;
  // Moved out first: the call may delete `view` and with it its own members.
  auto onDone = std::move(view->onDone_);
  Guarded("dropping a new window", [&] { onDone(view); });
  return G_SOURCE_REMOVE;
}

}  // namespace fw::ui::gtk
