#pragma once
// The compiled-in settings. Each executable compiles Settings.cpp with its own values.
#include <string_view>

namespace settings {
std::string_view HomePageURL();
std::string_view FileNamePrefix();
// The program's name on the session bus, where a user's one running instance holds it.
std::string_view ApplicationID();
}  // namespace settings
