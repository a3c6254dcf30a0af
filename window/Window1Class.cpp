// The class record of the main window: base, virtual operations, members, event
// bindings and class attribute.
#include <algorithm>
#include <array>
#include <string_view>

#include "window/Window1.h"

namespace {

// Null until __ctblinit creates the record; the test there on this pointer keeps a second call
// from building another.
fw::ClassRecord* gWindow1 = nullptr;

// The class's ten methods, in their virtual-table order.
const std::array<fw::TargetEntry, 10>& OwnMethods() {
  // Built on the first call and kept, so the vtable, the member list and the event bindings all
  // use the same entries. Position matters: an entry's index here is its offset past the base
  // class's operations.
  static const std::array<fw::TargetEntry, 10> methods = {
      fw::RegisterFunction(fw::MakeFunction("Layout", "%%", &Window1::Layout)),
      fw::RegisterFunction(fw::MakeFunction("CreateControls", "%%", &Window1::CreateControls)),
      fw::RegisterFunction(fw::MakeFunction("_CreateControls0", "%%", &Window1::_CreateControls0)),
      fw::RegisterFunction(
          fw::MakeFunction("HTMLViewer2_CancelLoad", "%b%s", &Window1::HTMLViewer2_CancelLoad)),
      fw::RegisterFunction(
          fw::MakeFunction("HTMLViewer1_NewWindow", "%o<HTMLViewer>%", &Window1::HTMLViewer1_NewWindow)),
      fw::RegisterFunction(
          fw::MakeFunction("HTMLViewer1_DocumentComplete", "%%s", &Window1::HTMLViewer1_DocumentComplete)),
      fw::RegisterFunction(fw::MakeFunction("Event_Resized", "%%", &Window1::Event_Resized)),
      fw::RegisterFunction(fw::MakeFunction("Event_Close", "%%", &Window1::Event_Close)),
      fw::RegisterFunction(fw::MakeFunction("Event_Open", "%%", &Window1::Event_Open)),
      fw::RegisterFunction(fw::MakeFunction("Event_Maximize", "%%", &Window1::Event_Maximize)),
  };
  return methods;
}

// An unknown name gives null, not a compile error, so a method renamed in the table above must be
// renamed in the Own calls below.
fw::TargetEntry Own(std::string_view name) {
  for (fw::TargetEntry method : OwnMethods()) {
    if (method->Name() == name) return method;
  }
  return nullptr;
}

// The implementation is one of the class's own methods or the framework's shared control lookup;
// hidden adds a second attribute.
struct MemberSpec {
  const char* name;
  const char* typeSignature;
  fw::TargetEntry implementation;
  bool hidden;
};

}  // namespace

const fw::ClassRecord& Window1::__Lookup() { return fw::LookupClass(gWindow1, &__ctblinit); }

void Window1::__ctblinit() {
  if (gWindow1) return;
  const fw::ClassRecord& window = fw::Window::__Lookup();
  // The window's events and properties; the thirteen own members take the last
  // member places.
  constexpr fw::ClassCounts counts = {
      .memberPlaces = 215, .interfaces = 0, .events = 33, .further = 0, .properties = 47, .attributes = 1};
  fw::ClassRecord& r = fw::RuntimeNewClass(&window, counts, &window);
  // Set before the record is filled, so a further call to __ctblinit during the filling returns at
  // once instead of starting over.
  gWindow1 = &r;

  r.name = "Window1.Window1";
  r.isInterface = 0;
  // Same as the base: the class adds no instance data.
  r.instanceSize = window.instanceSize;

  // The base's operations keep their indices and the own methods follow. With a base table of 100
  // entries, Layout would sit at 100 and Event_Maximize at 109.
  r.vtable = fw::RuntimeNewVtable(window.vtable.size() + OwnMethods().size());
  auto own = std::ranges::copy(window.vtable, r.vtable.begin()).out;
  std::ranges::copy(OwnMethods(), own);

  // Shared by the three control members, so each is a lookup by name, not a stored reference.
  const fw::TargetEntry controlByName = fw::RuntimeWindowControlByNameEntry();
  const MemberSpec members[] = {
      {"Layout", "%%", Own("Layout"), false},
      {"CreateControls", "%%", Own("CreateControls"), false},
      {"_CreateControls0", "%%", Own("_CreateControls0"), true},
      {"TextField1", "%o<TextField>%s", controlByName, false},
      {"HTMLViewer2", "%o<HTMLViewer>%s", controlByName, false},
      {"HTMLViewer1", "%o<HTMLViewer>%s", controlByName, false},
      {"HTMLViewer2_CancelLoad", "%b%s", Own("HTMLViewer2_CancelLoad"), false},
      {"HTMLViewer1_NewWindow", "%o<HTMLViewer>%", Own("HTMLViewer1_NewWindow"), false},
      {"HTMLViewer1_DocumentComplete", "%%s", Own("HTMLViewer1_DocumentComplete"), false},
      {"Event_Resized", "%%", Own("Event_Resized"), false},
      {"Event_Close", "%%", Own("Event_Close"), false},
      {"Event_Open", "%%", Own("Event_Open"), false},
      {"Event_Maximize", "%%", Own("Event_Maximize"), false},
  };
  r.members.resize(std::size(members));
  for (std::size_t i = 0; i < std::size(members); ++i) {
    fw::Member& m = r.members[i];
    m.name = members[i].name;
    m.typeSignature = members[i].typeSignature;
    m.implementation = members[i].implementation;
    m.invoker = &fw::CheckedInvoker;
    // Sized to fit exactly: _CreateControls0 gets two entries and the other members one, so slot 1
    // may be written only for a hidden member.
    auto attributes = fw::RuntimeAllocateAttributeTable(r.members, i, members[i].hidden ? 2 : 1);
    attributes[0] = {"__Scope", "Public", 1};
    if (members[i].hidden) attributes[1] = {"Hidden", "", 0};
  }

  // Only window events are bound here, on the class. The viewers' handlers are bound on the
  // control instances in _CreateControls0, once each control exists.
  r.SetEventHandler("Layout", Own("Layout"));
  r.SetEventHandler("CreateControls", Own("CreateControls"));
  r.SetEventHandler("Resized", Own("Event_Resized"));
  r.SetEventHandler("Close", Own("Event_Close"));
  r.SetEventHandler("Open", Own("Event_Open"));
  r.SetEventHandler("Maximize", Own("Event_Maximize"));

  r.attributes.push_back({"__Scope", "Public", 1});
}

// Resizing and maximising change nothing: the viewer follows the window by its
// locks, and the geometry is saved only when the window closes.
void Window1::Event_Resized(fw::ObjectRef) {}
void Window1::Event_Maximize(fw::ObjectRef) {}
