#pragma once
#include <gtk/gtk.h>

#include <string>

#include "framework/ui/Peers.h"

namespace fw::ui::gtk {

// The user's one running instance of the program, held through GtkApplication's
// name on the session bus. GtkApplication only claims the name and receives the
// next launches' requests here: the event loop stays gtk_main, which dispatches
// the same default main context. The windows are not added to it, so they keep
// the program's name (the desktop entry's) as their Wayland app id. The object
// stays for the process's life: GApplication cannot unregister without
// g_application_run, and warns when a registered one is finalized.
class SingleInstance {
 public:
  SingleInstance() = default;
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Claims the running instance of `applicationID` (an empty id claims nothing).
  // When another process holds it, asks that one to bring its windows to the
  // front and answers HandedToRunningInstance. Without a session bus, or when the
  // claim fails, this process runs alone.
  Launch Claim(const std::string& applicationID);
  // Gives the name up, so that a launch while this process finishes runs anew.
  void Release();

 private:
  GtkApplication* application_ = nullptr;
  bool holdsName_ = false;
};

}  // namespace fw::ui::gtk
