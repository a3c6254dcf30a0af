#pragma once
// The framework's shared objects. The program releases them when it finalises.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/runtime/Function.h"
#include "framework/runtime/Object.h"

namespace fw {

class Window;

using ImplicitWindowList = std::map<std::string, std::weak_ptr<Window>, std::less<>>;
using WindowList = std::vector<std::shared_ptr<Window>>;
struct PluginEntrypointTable {
  std::vector<TargetEntry> entries;
};
class Screen;
using ScreenList = std::vector<std::shared_ptr<class Screen>>;

// Implicit instances by class path.
extern std::shared_ptr<ImplicitWindowList> _mImplicitWindowList;
namespace _WindowSupport {
// The open windows; the framework holds them from construction until closed.
extern std::shared_ptr<WindowList> Windows;
// Windows marked as modified; nothing marks a window on this platform.
extern std::shared_ptr<WindowList> mDirtyWindows;
void Initialize();
}  // namespace _WindowSupport
namespace _ApplicationSupport {
extern ObjectRef mApplication;
}
namespace _PluginSupport {
// The HTML viewer component's entry points, as the program resolved them.
extern std::shared_ptr<PluginEntrypointTable> mEntrypoints;
}  // namespace _PluginSupport
namespace _ScreenSupport {
// The screens as last asked for.
extern std::shared_ptr<ScreenList> mScreens;
}  // namespace _ScreenSupport

}  // namespace fw
