#include "framework/ui/UnreachablePage.h"

namespace fw::ui {

RetryBackoff::Delay UnreachablePage::OnUnreachable(const std::string& url) {
  if (!retrying_ || url != url_) backoff_.Reset();
  url_ = url;
  retrying_ = true;
  errorPagePending_ = true;
  return backoff_.Next();
}

bool UnreachablePage::OnLoadStarted(const std::string& url) {
  // The error page and the tries themselves load the same URL.
  if (!retrying_ || url == url_) return false;
  retrying_ = errorPagePending_ = false;
  return true;
}

bool UnreachablePage::OnCommitted() {
  if (errorPagePending_) {
    errorPagePending_ = false;
    return false;
  }
  if (!retrying_) return false;
  retrying_ = false;
  return true;
}

}  // namespace fw::ui
