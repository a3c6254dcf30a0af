/*
 * Builds the App class record once, on first lookup, from its parent's size, events and
 * operations.
 */
#include "app/App.h"

#include <algorithm>

namespace {
fw::ClassRecord* gApp = nullptr;
}  // namespace

const fw::ClassRecord& App::__Lookup() { return fw::LookupClass(gApp, &__ctblinit); }

void App::__ctblinit() {
  if (gApp) return;
  const fw::ClassRecord& parent = fw::Application::__Lookup();
  // Application's events and properties, taken over unchanged; nothing of its own.
  constexpr fw::ClassCounts counts = {
      .memberPlaces = 76, .interfaces = 0, .events = 10, .further = 0, .properties = 19, .attributes = 0};
  gApp = &fw::RuntimeNewClass(&parent, counts, &parent);
  gApp->name = "App";
  gApp->isInterface = 0;
  gApp->instanceSize = parent.instanceSize;
  // The new table holds only null slots, which VirtualOperation skips, so the parent's entries
  // must be copied for App to have its operations.
  gApp->vtable = fw::RuntimeNewVtable(parent.vtable.size());
  std::ranges::copy(parent.vtable, gApp->vtable.begin());
}
