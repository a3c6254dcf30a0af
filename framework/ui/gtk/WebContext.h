#pragma once
#include <webkit2/webkit2.h>

namespace fw::ui::gtk {

// The one web context all viewers share, made on first use: site data and
// cookies persist under the user's data folder (in memory only, with one line on
// standard error, when that folder cannot be had), the web process is sandboxed
// and TLS errors fail the load. Owned by this module for the life of the process.
WebKitWebContext* SharedWebContext();

// The settings every viewer is made with.
WebKitSettings* SharedWebSettings();
// The same with scripts off, for views that nobody sees.
WebKitSettings* ScriptlessWebSettings();

}  // namespace fw::ui::gtk
