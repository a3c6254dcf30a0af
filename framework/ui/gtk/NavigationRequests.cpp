/*
 * Reads the target URL out of a WebKit policy decision and tells URLs that load something from
 * those that do not.
 */
#include "framework/ui/gtk/NavigationRequests.h"

namespace fw::ui::gtk {

std::string NavigationUrl(WebKitPolicyDecision* decision) {
  // A response decision is of another type and carries no navigation action.
  if (!WEBKIT_IS_NAVIGATION_POLICY_DECISION(decision)) return {};
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* request = action ? webkit_navigation_action_get_request(action) : nullptr;
  const gchar* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  return uri ? uri : "";
}

bool IsRealUrl(const std::string& url) { return !url.empty() && url != "about:blank"; }

}  // namespace fw::ui::gtk
