#pragma once
#include <webkit2/webkit2.h>

namespace fw::ui::gtk {

// Files that pages offer for download are saved in the user's downloads folder
// (the home folder when there is none) under a harmless name, beside what is
// there. The engine writes each one in a private folder and moves files aside
// there; only a whole download joins the downloads folder, and a failed one,
// or one still running when the program ends, leaves nothing.
void SaveDownloadsSafely(WebKitWebContext* context);

}  // namespace fw::ui::gtk
