#pragma once
#include <string>

#include <webkit2/webkit2.h>

namespace fw::ui::gtk {

// The URL a navigation or new-window policy decision is about ("" when none).
std::string NavigationUrl(WebKitPolicyDecision* decision);

// A URL that loads something: not empty and not the empty first document
// (about:blank) a new window starts with.
bool IsRealUrl(const std::string& url);

}  // namespace fw::ui::gtk
