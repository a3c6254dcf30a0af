#include "framework/ui/EngineSchemes.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/ui/ShowURL.h"

namespace fw::ui {

bool EngineShowsURL(std::string_view url) {
  // file: is left out on purpose: a web page never gets to read local files.
  static constexpr std::array<std::string_view, 5> kShown = {"http", "https", "about", "data", "blob"};
  const std::string scheme = LowercaseURLScheme(url);
  return std::find(kShown.begin(), kShown.end(), scheme) != kShown.end();
}

}  // namespace fw::ui
