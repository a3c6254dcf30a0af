#pragma once
#include <string>

#include <webkit2/webkit2.h>

#include "framework/ui/UserActions.h"

namespace fw::ui::gtk {

// A viewer's navigation (any frame: a link, a script, a form, a redirect) to
// what the engine does not show (mailto:, tel:, file:, ...) is not taken, so the
// page stays as it was. When a user's action asked for it, the URL goes to
// ShowURL, once per action (`actions`); otherwise it is dropped with a line on
// stderr. Returns whether the decision was answered here.
bool TurnAwayOutsideNavigation(WebKitPolicyDecision* decision, const std::string& url, UserActions& actions);

}  // namespace fw::ui::gtk
