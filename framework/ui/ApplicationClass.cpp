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
    gObject = &RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0, nullptr);
    gObject->name = "Object";
    gObject->instanceSize = sizeof(Object);
  }
  return *gObject;
}

const std::vector<std::string>& Application::OperationNames() {
  static const std::vector<std::string> names = {
      "NewDocument",         "OpenDocument",     "DoEvents",          "_AddMenuHandler",
      "_AddPollableObject",  "_RemovePollableObject", "AddTrayItem",  "RemoveTrayItem",
      "YieldToNextThread",   "SleepCurrentThread", "_DoSingleEvent",  "_EnableMenuItems",
      "_CallOpen",           "_HandleMenuCommand", "_LoadPictureFromBundle", "_LoadBundleSound",
      "__DependencyList"};
  return names;
}

const std::vector<std::string>& Application::EventNames() {
  static const std::vector<std::string> names = {
      "Open",           "Close",      "EnableMenuItems", "NewDocument",       "OpenDocument",
      "HandleAppleEvent", "Activate", "Deactivate",      "UnhandledException", "CancelClose"};
  return names;
}

const ClassRecord& Application::__Lookup() {
  if (!gApplication) __ctblinit();
  return *gApplication;
}

void Application::__ctblinit() {
  if (gApplication) return;
  const ClassRecord& parent = ObjectClass();
  ClassRecord& r = RuntimeNewClass(&parent, 48, 0, 10, 0, 19, 0, &parent);
  gApplication = &r;
  r.name = "Application";
  r.instanceSize = sizeof(Application);
  for (const auto& e : EventNames()) r.events.push_back({e, nullptr});
  r.allocate = [](const ClassRecord& cls) -> ObjectRef { return std::make_shared<Application>(cls); };
  // The application's operations have nothing to do on this platform: the event
  // loop, menus, documents and threads are the toolkit's or absent.
  r.vtable = RuntimeNewVtable(OperationNames().size());
  for (std::size_t i = 0; i < OperationNames().size(); ++i) {
    r.vtable[i] = RegisterFunction(MakeFunction(OperationNames()[i], "%%", +[](ObjectRef) {}));
  }
}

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
