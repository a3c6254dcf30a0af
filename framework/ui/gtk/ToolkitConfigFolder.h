#pragma once

namespace fw::ui::gtk {

// When the user's configuration folder exists but is no folder, the web engine's
// sandbox cannot start: it binds paths below that folder, and a file in their way
// is fatal to it. Before the toolkit starts, this points GLib's idea of the folder
// at a path that does not exist (which the sandbox skips); the environment is left
// as it was, so the program still finds its preferences folder unavailable.
void KeepToolkitConfigFolderUsable();

}  // namespace fw::ui::gtk
