// Creating the main window and applying its layout.
#include "window/Window1.h"
#include "window/Window1Layout.h"

// A new object is only allocated by RuntimeNewObject; its constructor must run before the window
// is handed out.
std::shared_ptr<fw::Window> Window1() {
  fw::ObjectRef window = fw::_GetImplicitWindow("Window1.Window1");
  if (!window) {
    window = fw::RuntimeNewObject(Window1::__Lookup());
    fw::CallVirtual(window, "Constructor");
  }
  return fw::RuntimeCheckCast<fw::Window>(window, Window1::__Lookup());
}

void Window1::Layout(fw::ObjectRef self) { fw::_SetProperties(self, window1_layout::kWindow); }

// Called by name through the window's class, where _CreateControls0 is a registered operation.
void Window1::CreateControls(fw::ObjectRef self) { fw::CallVirtual(self, "_CreateControls0"); }
