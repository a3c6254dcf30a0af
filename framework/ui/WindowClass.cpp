// The window class's record: events, operations and properties.
#include "framework/runtime/Properties.h"
#include "framework/ui/Application.h"
#include "framework/ui/Window.h"

namespace fw {
namespace {
// Null until __ctblinit has run; that function tests it, so the record is set up just once.
ClassRecord* gWindow = nullptr;
}  // namespace

// The order matters: __ctblinit copies the names one by one, so a name's index here is its index
// in the record's events, "Layout" at 0 and "Open" at 4. Window.cpp raises seven of them by the
// same spelling, so a name changed here must change there too.
const std::vector<std::string>& Window::EventNames() {
  static const std::vector<std::string> names = {"Layout",
                                                 "CreateControls",
                                                 "AddMenuHandlers",
                                                 "SetupBindings",
                                                 "Open",
                                                 "Close",
                                                 "CancelClose",
                                                 "Activate",
                                                 "Deactivate",
                                                 "Resizing",
                                                 "Resized",
                                                 "Moved",
                                                 "Maximize",
                                                 "Minimize",
                                                 "Restore",
                                                 "Paint",
                                                 "KeyDown",
                                                 "KeyUp",
                                                 "MouseDown",
                                                 "MouseDrag",
                                                 "MouseUp",
                                                 "MouseMove",
                                                 "MouseEnter",
                                                 "MouseExit",
                                                 "MouseWheel",
                                                 "EnableMenuItems",
                                                 "ConstructContextualMenu",
                                                 "ContextualMenuAction",
                                                 "DropObject",
                                                 "DragEnter",
                                                 "DragExit",
                                                 "DragOver",
                                                 "ContentsChanged"};
  return names;
}

const ClassRecord& Window::__Lookup() { return LookupClass(gWindow, &__ctblinit); }

void Window::__ctblinit() {
  // A second run would register the four functions again and replace the record that callers may
  // already hold.
  if (gWindow) return;
  // The event count is kept by hand: 33 is the number of names in EventNames(), which the loop
  // below appends, so a new name changes both.
  ClassRecord& r =
      NewClassRecord(gWindow, ObjectClass(), {.memberPlaces = 130, .events = 33, .properties = 47}, "Window",
                     sizeof(Window));
  for (const auto& e : EventNames()) r.events.push_back({e, nullptr});
  // The object must be owned by a shared_ptr, because Window::Self() calls shared_from_this. `cls`
  // may be the record of a derived class; its name is the key under which Constructor registers
  // the window. Nothing is built yet: the toolkit peer comes only with Constructor.
  r.allocate = [](const ClassRecord& cls) -> ObjectRef { return std::make_shared<Window>(cls); };

  // One place for each index assigned below, 0 to 3; a fifth function needs a larger table.
  r.vtable = RuntimeNewVtable(4);
  // Constructor is virtual, so a C++ class that overrides it is reached through this entry too.
  // The + turns the lambda into a plain function pointer.
  r.vtable[0] = RegisterFunction(MakeFunction(
      "Constructor", "%%", +[](ObjectRef self) { SelfAs<Window>(self).Constructor(); }));
  // Called by name, __New takes the control class's name.
  r.vtable[1] = RegisterFunction(MakeFunction(
      "__New", "%o<Control>%s", +[](ObjectRef self, String className) {
        // An unknown name gives null, which must not be dereferenced for the call below.
        const ClassRecord* cls = RuntimeFindClass(className);
        if (!cls) throw UnsupportedOperationException("no class " + className);
        // A class that exists but is no Control fails in here, with an illegal cast, after its
        // object has been made.
        return SelfAs<Window>(self).__New(*cls);
      }));
  r.vtable[2] = RegisterFunction(MakeFunction(
      "_AddControl", "%%so<Control>", +[](ObjectRef self, String name, ObjectRef control) {
        // _AddControl itself checks the argument: nil and objects that are no Control raise before
        // the window's list changes.
        SelfAs<Window>(self)._AddControl(name, control);
      }));
  // The window may still be open when this returns, since a CancelClose handler that answers true
  // stops the closing.
  r.vtable[3] = RegisterFunction(MakeFunction(
      "Close", "%%", +[](ObjectRef self) { SelfAs<Window>(self).Close(); }));

  // An Accessor entry runs the window's own getter and setter, so a value read back can differ
  // from the one written. With MaxWidth 800, writing 1000 to Width reads back 800 on a desktop at
  // least that wide; the 1000 is remembered, and raising MaxWidth to 1200 brings it back if the
  // desktop has room. A KeptProperty entry names no Window method.
  r.properties = {
      KeptProperty<int32_t>("Placement"),
      Accessor("Top", &Window::Top, &Window::SetTop),
      Accessor("Left", &Window::Left, &Window::SetLeft),
      Accessor("Width", &Window::Width, &Window::SetWidth),
      Accessor("Height", &Window::Height, &Window::SetHeight),
      Accessor("MinWidth", &Window::MinWidth, &Window::SetMinWidth),
      Accessor("MinHeight", &Window::MinHeight, &Window::SetMinHeight),
      Accessor("MaxWidth", &Window::MaxWidth, &Window::SetMaxWidth),
      Accessor("MaxHeight", &Window::MaxHeight, &Window::SetMaxHeight),
      KeptProperty<int32_t>("Frame"),
      KeptProperty<bool>("Composite"),
      KeptProperty<bool>("HasBackColor"),
      KeptProperty<Colour>("BackColor", Colour{0xFF, 0xFF, 0xFF}),
      Accessor("Title", &Window::Title, &Window::SetTitle),
      Accessor("Visible", &Window::Visible, &Window::SetVisible),
      Accessor("FullScreen", &Window::FullScreen, &Window::SetFullScreen),
      KeptProperty<bool>("MenuBarVisible", true),
      Accessor("CloseButton", &Window::CloseButton, &Window::SetCloseButton),
      Accessor("Resizeable", &Window::Resizeable, &Window::SetResizeable),
      KeptProperty<bool>("LiveResize", true),
      Accessor("MaximizeButton", &Window::MaximizeButton, &Window::SetMaximizeButton),
      Accessor("MinimizeButton", &Window::MinimizeButton, &Window::SetMinimizeButton),
      KeptProperty<int32_t>("MacProcID"),
  };
}

}  // namespace fw
