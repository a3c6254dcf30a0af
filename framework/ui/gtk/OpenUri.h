#pragma once
#include <string>

namespace fw::ui::gtk {

// Hands `url` to the desktop's default handler for its scheme through GIO (never
// a shell). Returns at once; a failure is reported later as one line on stderr.
void OpenUriWithDefaultHandler(const std::string& url);

}  // namespace fw::ui::gtk
