/*
 * Turns one web view's load, process and network signals into two kinds of delayed load: a timeout
 * that tries an unreachable address again, and an idle callback that loads the shown page once its
 * web process has ended. A failed try returns through the load-failed handler, which arms the next
 * timeout, so the cycle runs through the engine and not through a loop. UnreachablePage holds the
 * address being tried and gives each delay, while retrySource_ tells waiting (nonzero) from a try
 * already under way (zero). The callbacks hold a raw pointer to the object, so its destructor has
 * to remove them all.
 */
#include "framework/ui/gtk/PageRecovery.h"

#include "framework/runtime/Diagnostic.h"
#include "framework/ui/ShowURL.h"
#include "framework/ui/gtk/SignalGuard.h"

namespace fw::ui::gtk {

namespace {

// The page could not be reached at all, as opposed to a TLS failure or a
// cancelled load; an HTTP error status is a page and no failure.
bool IsNetworkFailure(const GError* error) {
  // Error codes are only unique within their domain, so the domain is compared before the code is
  // read.
  if (error->domain == G_RESOLVER_ERROR)
    return error->code == G_RESOLVER_ERROR_NOT_FOUND || error->code == G_RESOLVER_ERROR_TEMPORARY_FAILURE;
  if (error->domain != G_IO_ERROR) return false;
  switch (error->code) {
    case G_IO_ERROR_CONNECTION_REFUSED:
    case G_IO_ERROR_HOST_UNREACHABLE:
    case G_IO_ERROR_NETWORK_UNREACHABLE:
    case G_IO_ERROR_HOST_NOT_FOUND:
    case G_IO_ERROR_TIMED_OUT: return true;
    default: return false;
  }
}

// A load that another navigation (or a refused one) replaced: nothing failed.
bool IsInterruption(const GError* error) {
  // Starting a new load cancels the one before it, and that cancellation arrives as a failure too.
  // Without this test it would count as a real failure and end the retrying.
  return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) ||
         g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
         g_error_matches(error, WEBKIT_POLICY_ERROR,
                         WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
}

const char* EndingOf(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED: return "crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT: return "ran out of memory";
    default: return "was ended";
  }
}

std::string CurrentUri(WebKitWebView* view) {
  // The view has no address before its first load, and building a std::string from null is
  // undefined.
  const gchar* uri = webkit_web_view_get_uri(view);
  return uri ? uri : "";
}

}  // namespace

PageRecovery::PageRecovery(WebKitWebView* view)
    : view_(view), monitor_(G_NETWORK_MONITOR(g_object_ref(g_network_monitor_get_default()))) {
  g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
  // The monitor is shared by the whole process and can outlive this object, so the handler id is
  // kept for disconnecting it.
  networkHandler_ = g_signal_connect(monitor_, "network-changed", G_CALLBACK(OnNetworkChanged), this);
}

// The view is not referenced by this class, so it must still exist when this runs. The monitor's
// handler goes before the reference that keeps the monitor valid.
PageRecovery::~PageRecovery() {
  CancelRetry();
  if (reloadSource_) g_source_remove(reloadSource_);
  g_signal_handler_disconnect(monitor_, networkHandler_);
  g_object_unref(monitor_);
  g_signal_handlers_disconnect_by_data(view_, this);
}

void PageRecovery::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  Guarded("page recovery", [&] {
    auto* me = static_cast<PageRecovery*>(self);
    if (event == WEBKIT_LOAD_STARTED && me->unreachable_.OnLoadStarted(CurrentUri(view))) me->CancelRetry();
    if (event == WEBKIT_LOAD_COMMITTED) {
      // Recorded at commit and not at start, because a load that has only started may still fail
      // or be replaced before it shows anything.
      me->shownUrl_ = CurrentUri(view);
      if (me->unreachable_.OnCommitted()) me->CancelRetry();
    }
  });
}

gboolean PageRecovery::OnLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* uri, GError* error,
                                    gpointer self) {
  Guarded("page recovery", [&] {
    auto* me = static_cast<PageRecovery*>(self);
    // This leaves only the lambda; the handler still returns FALSE.
    if (!error || IsInterruption(error)) return;
    // Only a page that never came: a connection lost halfway leaves what it showed.
    if (event == WEBKIT_LOAD_STARTED && uri && IsNetworkFailure(error)) {
      me->Unreachable(uri, error);
    } else if (me->unreachable_.Retrying()) {
      // Reached by other failures, such as a TLS error, or a connection lost after the page was
      // committed: these end the retrying.
      me->unreachable_.Stop();
      me->CancelRetry();
    }
  });
  return FALSE;  // the engine shows its error page
}

void PageRecovery::Unreachable(const std::string& url, const GError* error) {
  // Worked out before OnUnreachable takes in this failure. Three failures in a row for one address
  // thus give one report, and a different address is reported anew.
  const bool first = !unreachable_.Retrying() || unreachable_.Url() != url;
  const auto delay = unreachable_.OnUnreachable(url);
  if (first) {
    ReportProblem("cannot load %s: %s; trying again when the network is back and at growing intervals",
                  PrintableURL(url).c_str(), PrintableURL(error->message).c_str());
  }
  // At most one timer may be pending: overwriting the id of a live one would leave a callback that
  // nobody can cancel.
  CancelRetry();
  retrySource_ = g_timeout_add(static_cast<guint>(delay.count()), OnRetryDue, this);
}

void PageRecovery::CancelRetry() {
  if (retrySource_) g_source_remove(retrySource_);
  retrySource_ = 0;
}

// From the timer, retrySource_ is already zero; from the network signal the timer is still pending
// and must go, or the page would be loaded a second time when it fires.
void PageRecovery::RetryNow() {
  CancelRetry();
  if (unreachable_.Retrying()) webkit_web_view_load_uri(view_, unreachable_.Url().c_str());
}

gboolean PageRecovery::OnRetryDue(gpointer self) {
  auto* me = static_cast<PageRecovery*>(self);
  me->retrySource_ = 0;  // this source ends on return
  Guarded("trying a page again", [&] { me->RetryNow(); });
  return G_SOURCE_REMOVE;
}

void PageRecovery::OnNetworkChanged(GNetworkMonitor*, gboolean available, gpointer self) {
  auto* me = static_cast<PageRecovery*>(self);
  // Only while waiting: a try in progress is left to finish.
  if (available && me->retrySource_) Guarded("trying a page again", [&] { me->RetryNow(); });
}

void PageRecovery::OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                          gpointer self) {
  Guarded("page recovery", [&] {
    auto* me = static_cast<PageRecovery*>(self);
    const char* ending = EndingOf(reason);
    // Tested before Allow, so that an end the program asked for does not use up one of the
    // permitted reloads.
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) {
      ReportProblem("the web content process %s", ending);  // asked for
    } else if (me->restarts_.Allow(RestartLimit::Clock::now())) {
      ReportProblem("the web content process %s; loading the page again", ending);
      // Not from inside the engine's own signal.
      if (!me->reloadSource_) me->reloadSource_ = g_idle_add(OnReloadDue, me);
    } else {
      ReportProblem(
          "the web content process %s; not loading the page again: it ended more than 3 times within a "
          "minute",
          ending);
    }
  });
}

gboolean PageRecovery::OnReloadDue(gpointer self) {
  auto* me = static_cast<PageRecovery*>(self);
  // Cleared so that the next termination can schedule a reload again.
  me->reloadSource_ = 0;
  Guarded("loading a page again", [&] {
    // The view's own address serves only when no page was ever committed; if that is empty too,
    // nothing is loaded.
    const std::string url = me->shownUrl_.empty() ? CurrentUri(me->view_) : me->shownUrl_;
    if (!url.empty()) webkit_web_view_load_uri(me->view_, url.c_str());
  });
  return G_SOURCE_REMOVE;
}

}  // namespace fw::ui::gtk
