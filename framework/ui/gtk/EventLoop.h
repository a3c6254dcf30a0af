#pragma once
#include <functional>

namespace fw::ui::gtk {

// GTK's main loop, with the termination signals routed to the application.
class EventLoop {
 public:
  // Runs until Quit. SIGTERM, SIGINT and SIGHUP call `onTerminate` on the loop.
  // Returns at once when Quit came before the loop started.
  void Run(const std::function<void()>& onTerminate);
  // Ends the running loop once the current handler returns.
  void Quit();

 private:
  bool quitPending_ = false;
};

}  // namespace fw::ui::gtk
