/*
 * Builds the class records of the framework's root class and of Application, and starts the
 * building of the others. Each record is kept in a file-level pointer that doubles as the "already
 * built" mark, so asking again returns the same record.
 */
#include "framework/ui/Application.h"

#include "framework/ui/Control.h"
#include "framework/ui/HTMLViewer.h"
#include "framework/ui/SharedObjects.h"
#include "framework/ui/TextField.h"
#include "framework/ui/Window.h"

namespace fw {
namespace {
ClassRecord* gObject = nullptr;
ClassRecord* gApplication = nullptr;
}  // namespace

const ClassRecord& ObjectClass() {
  if (!gObject) {
    gObject = &RuntimeNewClass(nullptr, {}, nullptr);
    gObject->name = "Object";
    gObject->instanceSize = sizeof(Object);
  }
  return *gObject;
}

// The position in this list is the operation's vtable slot, so reordering names moves the slots.
const std::vector<std::string>& Application::OperationNames() {
  static const std::vector<std::string> names = {
      "NewDocument",        "OpenDocument",       "DoEvents",
      "_AddMenuHandler",    "_AddPollableObject", "_RemovePollableObject",
      "AddTrayItem",        "RemoveTrayItem",     "YieldToNextThread",
      "SleepCurrentThread", "_DoSingleEvent",     "_EnableMenuItems",
      "_CallOpen",          "_HandleMenuCommand", "_LoadPictureFromBundle",
      "_LoadBundleSound",   "__DependencyList"};
  return names;
}

const std::vector<std::string>& Application::EventNames() {
  static const std::vector<std::string> names = {
      "Open",     "Close",      "EnableMenuItems",    "NewDocument", "OpenDocument", "HandleAppleEvent",
      "Activate", "Deactivate", "UnhandledException", "CancelClose"};
  return names;
}

const ClassRecord& Application::__Lookup() { return LookupClass(gApplication, &__ctblinit); }

void Application::__ctblinit() {
  // A second run would append the events again.
  if (gApplication) return;
  ClassRecord& r =
      NewClassRecord(gApplication, ObjectClass(), {.memberPlaces = 48, .events = 10, .properties = 19},
                     "Application", sizeof(Application));
  for (const auto& e : EventNames()) r.events.push_back({e, nullptr});
  // The object is tagged with the class passed in, which may be a subclass's record, not with
  // Application's own.
  r.allocate = [](const ClassRecord& cls) -> ObjectRef { return std::make_shared<Application>(cls); };
  // The application's operations have nothing to do on this platform: the event
  // loop, menus, documents and threads are the toolkit's or absent.
  r.vtable = RuntimeNewVtable(OperationNames().size());
  for (std::size_t i = 0; i < OperationNames().size(); ++i) {
    // "%%" declares neither result nor parameters, matching a function that takes only the
    // receiver.
    r.vtable[i] = RegisterFunction(MakeFunction(
        OperationNames()[i], "%%", +[](ObjectRef) {}));
  }
}

// The order matters for controls: a control class's record is created with its parent's event
// count, so the parent's events must already be filled in.
void InitializeFrameworkClasses() {
  ObjectClass();
  Application::__ctblinit();
  Window::__ctblinit();
  _WindowSupport::Initialize();
  Control::__ctblinit();
  RectControl::__ctblinit();
  TextField::__ctblinit();
  HTMLViewer::__ctblinit();
}

}  // namespace fw
