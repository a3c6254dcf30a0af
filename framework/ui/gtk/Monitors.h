#pragma once
#include <vector>

#include "framework/ui/Peers.h"

namespace fw::ui::gtk {

// The default display's monitors in logical pixels: the primary one first (the
// first monitor when none is primary), then the others in the display's order.
std::vector<Rect> ListMonitors();

}  // namespace fw::ui::gtk
