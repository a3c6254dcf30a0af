#include "framework/ui/gtk/OutsideNavigations.h"

#include "framework/runtime/Diagnostic.h"
#include "framework/ui/EngineSchemes.h"
#include "framework/ui/ShowURL.h"

namespace fw::ui::gtk {

bool TurnAwayOutsideNavigation(WebKitPolicyDecision* decision, const std::string& url, UserActions& actions) {
  if (url.empty() || EngineShowsURL(url) || !WEBKIT_IS_NAVIGATION_POLICY_DECISION(decision)) return false;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const bool asked = action && webkit_navigation_action_is_user_gesture(action);
  // Left to the engine, it would replace the page with "The URL can't be shown".
  webkit_policy_decision_ignore(decision);
  if (!asked) {
    ReportProblem("not opening \"%s\": a page asked for it without a click or key press",
                  PrintableURL(url).c_str());
    return true;
  }
  // What ShowURL refuses (it says so) hands nothing on, and uses up nothing.
  if (!IsHandOffURL(url)) {
    ShowURL(url);
    return true;
  }
  switch (actions.HandOff()) {
    case UserActions::Answer::kGranted: ShowURL(url); break;
    case UserActions::Answer::kRefused:
      ReportProblem("not opening \"%s\": one click or key press hands on at most one page",
                    PrintableURL(url).c_str());
      break;
    case UserActions::Answer::kRefusedQuietly: break;
  }
  return true;
}

}  // namespace fw::ui::gtk
