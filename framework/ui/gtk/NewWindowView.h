#pragma once
#include <functional>

#include <webkit2/webkit2.h>

#include "framework/ui/Peers.h"

namespace fw::ui::gtk {

// The web view the engine gets for a page's new-window request that a viewer took
// on. It is related to the asking view (so window.open() keeps its opener), is
// never shown, runs no script, and offers its first real navigation to that
// viewer's CancelLoad. One that has no real navigation in time is dropped. What the
// opener's script asks of it that would need a user (print, alert, confirm) is
// turned down at once: nobody could ever answer it.
class NewWindowView {
 public:
  // How long a new window may stay empty before it is dropped.
  static constexpr guint kEmptyLifetimeSeconds = 30;

  // `onDone` is called from an idle or timeout callback once the view is to be
  // dropped; it may delete this object.
  NewWindowView(WebKitWebView* opener, WebViewPeerEvents& events, std::function<void(NewWindowView*)> onDone);
  ~NewWindowView();
  NewWindowView(const NewWindowView&) = delete;
  NewWindowView& operator=(const NewWindowView&) = delete;

  WebKitWebView* View() const { return view_; }

 private:
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static void OnClose(WebKitWebView*, gpointer self);
  static gboolean OnPrint(WebKitWebView*, WebKitPrintOperation*, gpointer self);
  static gboolean OnScriptDialog(WebKitWebView*, WebKitScriptDialog*, gpointer);
  static gboolean OnDropIdle(gpointer self);
  static gboolean OnStayedEmpty(gpointer self);

  // Dropping inside the engine's own signal would pull the view from under it.
  void DropSoon();
  void Drop();

  WebKitWebView* view_;
  WebViewPeerEvents& events_;
  std::function<void(NewWindowView*)> onDone_;
  bool offered_ = false;
  bool printRefused_ = false;
  guint dropSource_ = 0;
  guint emptySource_ = 0;
};

}  // namespace fw::ui::gtk
