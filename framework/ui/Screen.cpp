/*
 * Reads the monitors afresh on each call and shifts them so that monitor 0 starts at 0,0: if it
 * lies at left 1920, a monitor at left 0 gets -1920.
 */
#include "framework/ui/Screen.h"

#include "framework/ui/Peers.h"
#include "framework/ui/SharedObjects.h"

namespace fw {

std::shared_ptr<class Screen> Screen(int32_t index) {
  const auto monitors = ui::CurrentPlatform().Screens();
  auto screens = std::make_shared<ScreenList>();
  for (const auto& m : monitors) {
    screens->push_back(std::make_shared<class Screen>(m.left - monitors[0].left, m.top - monitors[0].top,
                                                      m.width, m.height));
  }
  // Stored before the index check, so a bad index still refreshes the list.
  _ScreenSupport::mScreens = screens;
  if (index < 0 || static_cast<std::size_t>(index) >= screens->size()) return nullptr;
  return (*screens)[static_cast<std::size_t>(index)];
}

}  // namespace fw
