/*
 * Defines the shared pointers, all null at first; the window lists come from Initialize, the
 * others from the code that assigns them.
 */
#include "framework/ui/SharedObjects.h"

namespace fw {

std::shared_ptr<ImplicitWindowList> _mImplicitWindowList;
namespace _WindowSupport {
std::shared_ptr<WindowList> Windows;
std::shared_ptr<WindowList> mDirtyWindows;
void Initialize() {
  // Only missing lists are made, so a repeated call keeps the windows already listed.
  if (!_mImplicitWindowList) _mImplicitWindowList = std::make_shared<ImplicitWindowList>();
  if (!Windows) Windows = std::make_shared<WindowList>();
  if (!mDirtyWindows) mDirtyWindows = std::make_shared<WindowList>();
}
}  // namespace _WindowSupport
namespace _ApplicationSupport {
ObjectRef mApplication;
}
namespace _PluginSupport {
std::shared_ptr<PluginEntrypointTable> mEntrypoints;
}
namespace _ScreenSupport {
std::shared_ptr<ScreenList> mScreens;
}

}  // namespace fw
