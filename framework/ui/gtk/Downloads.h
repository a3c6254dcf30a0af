#pragma once
#include <webkit2/webkit2.h>

namespace fw::ui::gtk {

// Files that pages offer for download are saved in the user's downloads folder
// (the home folder when there is none) under a harmless name, beside what is
// there: left to itself the engine deletes a file that has the download's name.
void SaveDownloadsSafely(WebKitWebContext* context);

}  // namespace fw::ui::gtk
