#pragma once
#include <memory>
#include <vector>

#include <webkit2/webkit2.h>

#include "framework/ui/CappedList.h"
#include "framework/ui/Peers.h"
#include "framework/ui/UserActions.h"
#include "framework/ui/gtk/NewWindowView.h"
#include "framework/ui/gtk/PageRecovery.h"
#include "framework/ui/gtk/PlacedWidget.h"
#include "framework/ui/gtk/PrintRequests.h"

namespace fw::ui::gtk {

// A viewer: a WebKitWebView in the shared web context.
class GtkWebViewPeer final : public GtkControlPeer<WebViewPeer> {
 public:
  explicit GtkWebViewPeer(WebViewPeerEvents& events);
  ~GtkWebViewPeer() override;

  void LoadURL(const std::string& url) override;
  void StopLoading() override;
  bool CanGoBack() const override;
  bool CanGoForward() const override;
  void GoBack() override;
  void GoForward() override;

  // Takes on a new window that the page in `opener` asked for: gives the engine a
  // hidden view whose first real navigation this viewer's CancelLoad decides.
  WebKitWebView* TakeNewWindow(WebKitWebView* opener);

  // How many hidden new windows a viewer keeps at once; a new one drops the oldest.
  static constexpr std::size_t kMaxNewWindows = 4;

 private:
  WebKitWebView* View() const { return WEBKIT_WEB_VIEW(Widget()); }
  void DropNewWindow(NewWindowView* view);

  static GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction*, gpointer self);
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);
  static gboolean OnUserInput(GtkWidget*, GdkEvent* event, gpointer self);

  WebViewPeerEvents& events_;
  CappedList<NewWindowView> newWindows_{kMaxNewWindows};
  UserActions actions_;
  PrintRequests printRequests_{View(), actions_};  // declared after actions_, which it uses
  PageRecovery recovery_{View()};
};

}  // namespace fw::ui::gtk
