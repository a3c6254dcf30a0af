#pragma once
#include <string>

#include <gio/gio.h>
#include <webkit2/webkit2.h>

#include "framework/ui/RestartLimit.h"
#include "framework/ui/UnreachablePage.h"

namespace fw::ui::gtk {

// Brings a viewer's page back after the engine lost it:
// - the web content process died (crash, out of memory, killed): the page it
//   showed is loaded again, at most 3 times within a minute;
// - the main page could not be reached (no route, connection refused, name not
//   resolved): it is tried again when the network comes back and at growing
//   intervals, until a page is shown or the viewer goes elsewhere.
class PageRecovery {
 public:
  explicit PageRecovery(WebKitWebView* view);
  ~PageRecovery();
  PageRecovery(const PageRecovery&) = delete;
  PageRecovery& operator=(const PageRecovery&) = delete;

 private:
  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* uri, GError* error,
                               gpointer self);
  static void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self);
  static void OnNetworkChanged(GNetworkMonitor*, gboolean available, gpointer self);
  static gboolean OnRetryDue(gpointer self);
  static gboolean OnReloadDue(gpointer self);

  void Unreachable(const std::string& url, const GError* error);
  void CancelRetry();
  void RetryNow();

  WebKitWebView* view_;
  GNetworkMonitor* monitor_;
  gulong networkHandler_ = 0;
  guint retrySource_ = 0;
  guint reloadSource_ = 0;
  UnreachablePage unreachable_;
  RestartLimit restarts_{3, std::chrono::minutes(1)};
  // The main frame's last committed URL: the page the viewer shows.
  std::string shownUrl_;
};

}  // namespace fw::ui::gtk
