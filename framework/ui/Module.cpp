#include "framework/ui/Module.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "framework/runtime/Diagnostic.h"
#include "framework/runtime/Exceptions.h"
#include "framework/ui/Peers.h"
#include "framework/ui/SharedObjects.h"
#include "framework/ui/Window.h"

namespace fw {
namespace {

struct RuntimeState {
  int32_t quitCode = 0;
  bool unhandledException = false;
  bool handedToRunningInstance = false;
  bool toolkitUp = false;
  bool externalClasses = false;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

// As the source spells it ("std::bad_alloc"), not the compiler's mangled name;
// the mangled one when demangling fails (out of memory, say). Never throws: it
// runs while an exception is handled. Valid until the next call.
const char* ExceptionClassName(const std::exception& e) noexcept {
  if (const auto* runtime = dynamic_cast<const RuntimeException*>(&e)) return runtime->ClassName();
  const char* mangled = typeid(e).name();
  static char* readable = nullptr;
  std::free(readable);
  int status = 0;
  readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  return status == 0 && readable != nullptr ? readable : mangled;
}

// Closes every open window the ordinary way, so their Close handlers run, then
// ends the loop: how a termination signal ends the application.
void CloseAllWindowsAndQuit() {
  if (_WindowSupport::Windows) {
    auto open = *_WindowSupport::Windows;  // closing edits the list
    for (auto& window : open) RunGuarded([&] { window->Close(); });
  }
  ui::CurrentPlatform().QuitEventLoop();
}

}  // namespace

void RuntimeInit() { State() = RuntimeState{}; }

int32_t RuntimeExit() {
  const auto& s = State();
  if (s.unhandledException) return s.quitCode != 0 ? s.quitCode : 1;
  return s.quitCode;
}

void _RunFrameworkInitialization(TargetEntry startup, const ProgramIdentity& identity) {
  SetProgramIdentity(identity);
  if (ui::CurrentPlatform().Initialize(identity.applicationID) == ui::Launch::HandedToRunningInstance) {
    State().handedToRunningInstance = true;
    return;
  }
  State().toolkitUp = true;
  if (startup) startup->Invoke(nullptr, {});
}

void _RuntimeRun() {
  if (State().unhandledException || State().handedToRunningInstance) return;
  ui::CurrentPlatform().RunEventLoop(CloseAllWindowsAndQuit);
}

void Quit(int32_t code) {
  State().quitCode = code;
  if (State().toolkitUp) ui::CurrentPlatform().QuitEventLoop();
}

void _UnhandledException(const std::exception& exception) {
  ReportProblem("unhandled %s: %s", ExceptionClassName(exception), exception.what());
  State().unhandledException = true;
  if (State().toolkitUp) ui::CurrentPlatform().QuitEventLoop();
}

void _RuntimeRegisterAppObject(const ObjectRef& application) {
  _ApplicationSupport::mApplication = application;
}

void _RuntimeInitExternalClasses() { State().externalClasses = true; }
bool ExternalClassesReady() { return State().externalClasses; }

void RunGuarded(const std::function<void()>& work) noexcept {
  try {
    work();
  } catch (const std::exception& e) {
    _UnhandledException(e);
  } catch (...) {
    _UnhandledException(RuntimeException("an exception of unknown class"));
  }
}

}  // namespace fw
