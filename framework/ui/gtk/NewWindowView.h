#pragma once
#include <functional>

#include <webkit2/webkit2.h>

#include "framework/ui/Peers.h"

namespace fw::ui::gtk {

// The web view the engine gets for a page's new-window request that a viewer took
// on. It is related to the asking view (so window.open() keeps its opener), is
// never shown, and offers its first real navigation to that viewer's CancelLoad.
class NewWindowView {
 public:
  // `onDone` is called from an idle callback once the view is to be dropped; it
  // may delete this object.
  NewWindowView(WebKitWebView* opener, WebViewPeerEvents& events,
                std::function<void(NewWindowView*)> onDone);
  ~NewWindowView();
  NewWindowView(const NewWindowView&) = delete;
  NewWindowView& operator=(const NewWindowView&) = delete;

  WebKitWebView* View() const { return view_; }

 private:
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static void OnClose(WebKitWebView*, gpointer self);
  static gboolean OnDropIdle(gpointer self);

  // Dropping inside the engine's own signal would pull the view from under it.
  void DropSoon();

  WebKitWebView* view_;
  WebViewPeerEvents& events_;
  std::function<void(NewWindowView*)> onDone_;
  bool offered_ = false;
  guint dropSource_ = 0;
};

}  // namespace fw::ui::gtk
