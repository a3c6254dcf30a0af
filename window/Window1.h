#pragma once
// The main window class. Its instances are framework windows with nothing added;
// the class contributes the handlers the framework calls.
#include <memory>

#include "framework/Framework.h"

class Window1 {
 public:
  static const fw::ClassRecord& __Lookup();
  static void __ctblinit();

  // Construction events.
  static void Layout(fw::ObjectRef self);
  static void CreateControls(fw::ObjectRef self);
  static void _CreateControls0(fw::ObjectRef self);

  // Control events (self is the control until RuntimeSwapSelfAndMe).
  static bool HTMLViewer2_CancelLoad(fw::ObjectRef self, fw::String url);
  static fw::ObjectRef HTMLViewer1_NewWindow(fw::ObjectRef self);
  static void HTMLViewer1_DocumentComplete(fw::ObjectRef self, fw::String url);

  // Window events.
  static void Event_Resized(fw::ObjectRef self);
  static void Event_Close(fw::ObjectRef self);
  static void Event_Open(fw::ObjectRef self);
  static void Event_Maximize(fw::ObjectRef self);
};

// The implicit instance: the registered main window, created and opened when
// there is none.
std::shared_ptr<fw::Window> Window1();
