#include "app/App.h"

namespace {
fw::ClassRecord* gApp = nullptr;
}  // namespace

const fw::ClassRecord& App::__Lookup() {
  if (!gApp) __ctblinit();
  return *gApp;
}

void App::__ctblinit() {
  if (gApp) return;
  const fw::ClassRecord& parent = fw::Application::__Lookup();
  gApp = &fw::RuntimeNewClass(&parent, 76, 0, 10, 0, 19, 0, &parent);
  gApp->name = "App";
  gApp->isInterface = 0;
  gApp->instanceSize = parent.instanceSize;
  gApp->vtable = fw::RuntimeNewVtable(parent.vtable.size());
  for (std::size_t i = 0; i < parent.vtable.size(); ++i) gApp->vtable[i] = parent.vtable[i];
}
