#include "framework/ui/gtk/OutsideNavigations.h"

#include <cstdio>

#include "framework/ui/EngineSchemes.h"
#include "framework/ui/ShowURL.h"

namespace fw::ui::gtk {

bool TurnAwayOutsideNavigation(WebKitPolicyDecision* decision, const std::string& url) {
  if (url.empty() || EngineShowsURL(url) || !WEBKIT_IS_NAVIGATION_POLICY_DECISION(decision))
    return false;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const bool asked = action && webkit_navigation_action_is_user_gesture(action);
  // Left to the engine, it would replace the page with "The URL can't be shown".
  webkit_policy_decision_ignore(decision);
  if (asked) {
    ShowURL(url);
  } else {
    std::fprintf(stderr,
                 "pellorin: not opening \"%s\": a page asked for it without a click or key "
                 "press\n",
                 PrintableURL(url).c_str());
  }
  return true;
}

}  // namespace fw::ui::gtk
