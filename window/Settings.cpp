/*
 * Takes the home page and file-name prefix from build-time macros and returns two fixed program
 * names.
 */
#include "window/Settings.h"

namespace settings {
std::string_view HomePageURL() { return PELLORIN_HOME_PAGE_URL; }
std::string_view FileNamePrefix() { return PELLORIN_FILE_NAME_PREFIX; }
std::string_view ProgramName() { return "pellorin"; }
std::string_view ApplicationID() { return "com.pellorin.Pellorin"; }
}  // namespace settings
