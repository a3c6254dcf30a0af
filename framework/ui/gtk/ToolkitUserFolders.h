#pragma once

namespace fw::ui::gtk {

// When one of the user's configuration, data or cache folders exists but is no
// folder, the web engine's sandbox cannot start: it binds paths below those
// folders, and a file in their way is fatal to it. Before the toolkit starts, this
// points GLib's idea of each such folder at a path that does not exist (which the
// sandbox skips); the environment is left as it was, so the program's own lookups
// still find the real folder and see that it cannot be used.
void KeepToolkitUserFoldersUsable();

}  // namespace fw::ui::gtk
