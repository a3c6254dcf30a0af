#pragma once
// When a viewer tries again a main page that it could not reach.
#include <string>

#include "framework/ui/RetryBackoff.h"

namespace fw::ui {

// Follows one viewer's main-frame loads. After a page could not be reached for
// want of a network, it is tried again at growing intervals, until a page is
// shown or the viewer navigates elsewhere. The engine shows its own error page
// for a failed load; that page counts as neither.
class UnreachablePage {
 public:
  // Loading `url` failed before anything was shown: no route, connection refused,
  // name not resolved. Returns how long to wait before trying it again.
  RetryBackoff::Delay OnUnreachable(const std::string& url);

  // A main-frame load of `url` starts. True when that ends the retries: the viewer
  // went elsewhere.
  bool OnLoadStarted(const std::string& url);

  // A main-frame document was committed. True when that ends the retries: the page
  // (or another one) is there.
  bool OnCommitted();

  // A load failed for another reason (a TLS failure, say): no more tries.
  void Stop() { retrying_ = errorPagePending_ = false; }

  bool Retrying() const { return retrying_; }
  // The URL tried again.
  const std::string& Url() const { return url_; }

 private:
  std::string url_;
  bool retrying_ = false;
  // The engine's error page for the last failure is still to be committed.
  bool errorPagePending_ = false;
  RetryBackoff backoff_;
};

}  // namespace fw::ui
