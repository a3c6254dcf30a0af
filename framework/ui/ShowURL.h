#pragma once
// Hands a URL to the user's default browser.
#include <string>

#include "framework/runtime/Value.h"

namespace fw {

// Only http, https and mailto URLs are handed on, without blocking; anything
// else (another scheme, text that is no URL) is refused with a line on stderr.
void ShowURL(const String& url);

// Whether ShowURL hands this text on.
bool IsHandOffURL(const String& url);

}  // namespace fw
