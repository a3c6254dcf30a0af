#pragma once
// The compiled-in settings. Each executable compiles Settings.cpp with its own values.
#include <string_view>

namespace settings {
std::string_view HomePageURL();
std::string_view FileNamePrefix();
// The program's name in its folders (below the user's data and cache folders)
// and at the head of each line it writes to standard error.
std::string_view ProgramName();
// The program's name on the session bus, where a user's one running instance holds it.
std::string_view ApplicationID();
}  // namespace settings
