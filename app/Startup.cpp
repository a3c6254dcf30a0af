/*
 * Carries the program from class set-up through its event loop to the release of the framework's
 * shared state. _Main wraps _Startup in a registered function and hands it to the framework as a
 * delegate, so _Startup runs when that delegate is invoked, not by a direct call. The class
 * records built in initialize must come first, since _NewAppInstance makes its object from App's
 * record.
 */
#include "app/Startup.h"

#include "app/App.h"
#include "window/Settings.h"
#include "window/Window1.h"

std::shared_ptr<fw::PluginEntrypointTable> __plugin_entrypoints;

void initialize() {
  fw::InitializeFrameworkClasses();
  App::__ctblinit();
  Window1::__ctblinit();
}

void _Main() {
  try {
    // Static, because each registration adds an entry that lives until the process ends.
    static const fw::TargetEntry startup = fw::RegisterFunction(fw::MakeFunction(
        "_Startup", "%%", +[](fw::ObjectRef) { _Startup(); }));
    auto delegate = fw::RuntimeCreateDelegate(&fw::DelegateInvokers::Invoke, startup, nullptr, "(  )");
    fw::_RunFrameworkInitialization(
        fw::DelegateTarget(delegate),
        fw::ProgramIdentity{std::string(settings::ProgramName()), std::string(settings::ApplicationID())});
    fw::_RuntimeRun();
  } catch (const std::exception& e) {
    fw::_UnhandledException(e);
  }
}

void _Startup() {
  fw::_RuntimeInitExternalClasses();
  _InitPluginEntrypoints();
  _InitFileTypes();
  _NewAppInstance();
  _ApplicationAddMenuHandlers();
  _MakeDefaultView();
}

void _InitPluginEntrypoints() {
  __plugin_entrypoints = fw::RuntimeAllocatePluginEntrypointsTable(kPluginEntrypointSignatures.size());
  for (std::size_t i = 0; i < kPluginEntrypointSignatures.size(); ++i) {
    // Entry i belongs to signature i, so reordering the signature array also moves the table's
    // entries.
    __plugin_entrypoints->entries[i] =
        fw::RuntimeLookupPluginEntrypoint(std::string(kPluginEntrypointSignatures[i]));
  }
}

// The program declares no file types.
void _InitFileTypes() {}

void _NewAppInstance() {
  fw::ObjectRef app = fw::RuntimeNewObject(App::__Lookup());
  fw::_RuntimeRegisterAppObject(app);
}

// The program adds no application-level menu handlers.
void _ApplicationAddMenuHandlers() {}

void _MakeDefaultView() { Window1(); }

void finalize() {
  fw::_mImplicitWindowList = nullptr;
  fw::_WindowSupport::mDirtyWindows = nullptr;
  fw::_WindowSupport::Windows = nullptr;
  fw::_ApplicationSupport::mApplication = nullptr;
  fw::_PluginSupport::mEntrypoints = nullptr;
  fw::_ScreenSupport::mScreens = nullptr;
}
