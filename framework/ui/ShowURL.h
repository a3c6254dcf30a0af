#pragma once
// Hands a URL to the user's default browser.
#include <string>
#include <string_view>

#include "framework/runtime/Value.h"

namespace fw {

// Only http, https and mailto URLs are handed on, without blocking; anything
// else (another scheme, text that is no URL) is refused with a line on stderr.
void ShowURL(const String& url);

// Whether ShowURL hands this text on.
bool IsHandOffURL(const String& url);

// The URL's scheme in lower case; empty when the text has none.
std::string LowercaseURLScheme(std::string_view url);

// The URL as a diagnostic may print it: control bytes masked, at most 200 bytes,
// since the text comes from web content.
std::string PrintableURL(const String& url);

}  // namespace fw
