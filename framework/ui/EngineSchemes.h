#pragma once
// Which navigations a viewer's web engine takes itself.
#include <string_view>

namespace fw::ui {

// Whether the engine shows what `url` names: http, https, about, data and blob.
// Anything else (mailto:, tel:, file:, a program's own scheme, text without a
// scheme) is for the desktop to open, if for anyone.
bool EngineShowsURL(std::string_view url);

}  // namespace fw::ui
