/*
 * Decides which URLs leave the program for the desktop's handler. ShowURL asks IsHandOffURL, which
 * gets the scheme from LowercaseURLScheme and then checks what follows it; a refused URL is
 * reported as PrintableURL renders it.
 */
#include "framework/ui/ShowURL.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "framework/runtime/Diagnostic.h"
#include "framework/ui/Peers.h"

namespace fw {

std::string LowercaseURLScheme(std::string_view url) {
  auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme(url.substr(0, colon));
  // std::isalpha is undefined for negative char values, hence the cast. A scheme must start with a
  // letter, so "1a:x" has none.
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
  for (char& c : scheme) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(u));
  }
  return scheme;
}

std::string PrintableURL(const String& url) {
  std::string shown = url.substr(0, 200);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return shown;
}

bool IsHandOffURL(const String& url) {
  // Blanks and control bytes have no place in a URL; a handler could read them
  // as separate arguments.
  if (std::any_of(url.begin(), url.end(),
                  [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; })) {
    return false;
  }
  const std::string scheme = LowercaseURLScheme(url);
  if (scheme.empty()) return false;
  // Lowercasing keeps the length, so scheme.size() + 1 lands just past the colon.
  const std::string_view rest = std::string_view(url).substr(scheme.size() + 1);
  if (scheme == "http" || scheme == "https") {
    // An authority with a host is required: "http:foo" or "http:///x" is no web address.
    if (!rest.starts_with("//")) return false;
    const auto authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    const auto host =
        authority.substr(authority.find('@') == std::string_view::npos ? 0 : authority.find('@') + 1);
    return !host.empty() && host.front() != ':';
  }
  if (scheme == "mailto") return !rest.empty();
  return false;
}

void ShowURL(const String& url) {
  if (!IsHandOffURL(url)) {
    const std::string shown = PrintableURL(url);
    ReportProblem("not handing \"%s\" to the default browser: only http, https and mailto URLs are opened",
                  shown.c_str());
    return;
  }
  ui::CurrentPlatform().OpenURL(url);
}

}  // namespace fw
