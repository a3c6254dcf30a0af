// The control classes' records: Control, RectControl, TextField and HTMLViewer.
#include "framework/runtime/Properties.h"
#include "framework/ui/Application.h"
#include "framework/ui/HTMLViewer.h"
#include "framework/ui/TextField.h"

namespace fw {
namespace {

// One holder per class, null until its __ctblinit has run; the guards there test it so that a
// record is filled once.
ClassRecord* gControl = nullptr;
ClassRecord* gRectControl = nullptr;
ClassRecord* gTextField = nullptr;
ClassRecord* gHTMLViewer = nullptr;

// A control class is registered with its parent's event count alone.
ClassRecord& NewControlClass(ClassRecord*& holder, const ClassRecord& parent, const char* name,
                             std::size_t size) {
  // Reads the parent's list at this moment, so the parent's events must be complete first.
  // RectControl, for example, is created with a count of 2, from Control's Open and Close.
  return NewClassRecord(holder, parent, {.events = static_cast<int32_t>(parent.events.size())}, name, size);
}

}  // namespace

const ClassRecord& Control::__Lookup() { return LookupClass(gControl, &__ctblinit); }

void Control::__ctblinit() {
  if (gControl) return;
  ClassRecord& r = NewControlClass(gControl, ObjectClass(), "Control", sizeof(Control));
  // Assigns the whole list, whereas HTMLViewer appends to what its record already holds.
  r.events = {{"Open", nullptr}, {"Close", nullptr}};
  // Accessor deduces one value type from getter and setter together, so a setter must take by
  // value exactly what its getter returns. Kept properties live in the KeptProperties base of
  // Control, which is why the derived control classes can declare them too.
  r.properties = {
      Accessor("Name", &Control::Name, &Control::SetName),
      Accessor("Index", &Control::Index, &Control::SetIndex),
      KeptProperty<int32_t>("TabPanelIndex"),
  };
}

const ClassRecord& RectControl::__Lookup() { return LookupClass(gRectControl, &__ctblinit); }

void RectControl::__ctblinit() {
  if (gRectControl) return;
  // The parent is fetched through its __Lookup rather than its holder, so this does not read a
  // holder that may still be null. No allocator is set here: CreatePeer is pure virtual, so a bare
  // RectControl cannot be instantiated.
  ClassRecord& r = NewControlClass(gRectControl, Control::__Lookup(), "RectControl", sizeof(RectControl));
  // The slot calls the virtual C++ method, so an override in a derived class is the one that runs.
  // SelfAs raises an exception for a Nil receiver or one of another type.
  r.vtable.push_back(RegisterFunction(MakeFunction(
      "Constructor", "%%", +[](ObjectRef self) { SelfAs<RectControl>(self).Constructor(); })));
  // The signature text has to agree with the lambda: no result, then one Boolean after the
  // receiver.
  r.vtable.push_back(RegisterFunction(MakeFunction(
      "Refresh", "%%b", +[](ObjectRef self, bool erase) { SelfAs<RectControl>(self).Refresh(erase); })));
  // The four placement properties end in SetBounds, so setting one by name also moves an existing
  // peer. TabStop and AutoDeactivate read as true until they are set.
  r.properties = {
      Accessor("Left", &RectControl::Left, &RectControl::SetLeft),
      Accessor("Top", &RectControl::Top, &RectControl::SetTop),
      Accessor("Width", &RectControl::Width, &RectControl::SetWidth),
      Accessor("Height", &RectControl::Height, &RectControl::SetHeight),
      Accessor("LockLeft", &RectControl::LockLeft, &RectControl::SetLockLeft),
      Accessor("LockTop", &RectControl::LockTop, &RectControl::SetLockTop),
      Accessor("LockRight", &RectControl::LockRight, &RectControl::SetLockRight),
      Accessor("LockBottom", &RectControl::LockBottom, &RectControl::SetLockBottom),
      KeptProperty<int32_t>("TabIndex"),
      KeptProperty<bool>("TabStop", true),
      Accessor("Enabled", &RectControl::Enabled, &RectControl::SetEnabled),
      Accessor("Visible", &RectControl::Visible, &RectControl::SetVisible),
      KeptProperty<String>("HelpTag"),
      KeptProperty<bool>("AutoDeactivate", true),
      KeptProperty<String>("InitialParent"),
  };
}

const ClassRecord& TextField::__Lookup() { return LookupClass(gTextField, &__ctblinit); }

void TextField::__ctblinit() {
  if (gTextField) return;
  ClassRecord& r = NewControlClass(gTextField, RectControl::__Lookup(), "TextField", sizeof(TextField));
  // Only the C++ object is made here; its peer appears when Constructor is called. Shared
  // ownership from the start is what lets RaiseEvent use shared_from_this.
  r.allocate = [](const ClassRecord& cls) -> ObjectRef { return std::make_shared<TextField>(cls); };
  // Only Text goes through methods of the class. The kept ones return their fallback until set:
  // white for BackColor, "System" for TextFont, true for Border and UseFocusRing, and zero, false
  // or empty where none is given. The type argument must match the values stored, since reading
  // back uses std::get with that type.
  r.properties = {
      Accessor("Text", &TextField::Text, &TextField::SetText),
      KeptProperty<int32_t>("LimitText"),
      KeptProperty<int32_t>("Alignment"),
      KeptProperty<bool>("Border", true),
      KeptProperty<bool>("Password"),
      KeptProperty<bool>("UseFocusRing", true),
      KeptProperty<bool>("Bold"),
      KeptProperty<bool>("Italic"),
      KeptProperty<bool>("Underline"),
      KeptProperty<bool>("ReadOnly"),
      KeptProperty<bool>("AcceptTabs"),
      KeptProperty<Colour>("BackColor", Colour{0xFF, 0xFF, 0xFF}),
      KeptProperty<Colour>("TextColor"),
      KeptProperty<String>("Format"),
      KeptProperty<String>("TextFont", "System"),
      KeptProperty<String>("CueText"),
      KeptProperty<String>("Mask"),
      KeptProperty<String>("DataSource"),
      KeptProperty<String>("DataField"),
  };
}

const ClassRecord& HTMLViewer::__Lookup() { return LookupClass(gHTMLViewer, &__ctblinit); }

void HTMLViewer::__ctblinit() {
  if (gHTMLViewer) return;
  ClassRecord& r = NewControlClass(gHTMLViewer, RectControl::__Lookup(), "HTMLViewer", sizeof(HTMLViewer));
  for (const char* e : {"CancelLoad", "NewWindow", "DocumentComplete", "DocumentBegin", "Error",
                        "StatusChanged", "TitleChanged"}) {
    // Null means the class itself brings no handler; handlers are installed per instance through
    // InstallEventHandler.
    r.events.push_back({e, nullptr});
  }
  r.allocate = [](const ClassRecord& cls) -> ObjectRef { return std::make_shared<HTMLViewer>(cls); };
  r.vtable.push_back(RegisterFunction(MakeFunction(
      "LoadURL", "%%s", +[](ObjectRef self, String url) { SelfAs<HTMLViewer>(self).LoadURL(url); })));
  // The Edit menu's actions do nothing of their own: answering False lets the
  // web engine do its own editing.
  for (const char* action : {"_EditClear_Action", "_EditCopy_Action", "_EditCut_Action", "_EditPaste_Action",
                             "_EditSelectAll_Action"}) {
    // "%b%" parses to a Boolean result and no parameters, so the function must return a Value
    // holding a bool, as it does here. The slots follow LoadURL in the order of the list, so new
    // actions belong at its end if existing positions are to stay.
    r.vtable.push_back(
        RegisterFunction(Function(action, TypeSignature::FromMemberText("%b%"),
                                  [](ObjectRef, std::span<const Value>) { return Value(false); })));
  }
}

}  // namespace fw
