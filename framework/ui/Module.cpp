#include "framework/ui/Module.h"

#include <cstdio>
#include <typeinfo>

#include "framework/runtime/Exceptions.h"
#include "framework/ui/Peers.h"
#include "framework/ui/SharedObjects.h"
#include "framework/ui/Window.h"

namespace fw {
namespace {

struct RuntimeState {
  int32_t quitCode = 0;
  bool unhandledException = false;
  bool toolkitUp = false;
  bool externalClasses = false;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

const char* ExceptionClassName(const std::exception& e) {
  if (const auto* runtime = dynamic_cast<const RuntimeException*>(&e)) return runtime->ClassName();
  return typeid(e).name();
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

void _RunFrameworkInitialization(TargetEntry startup) {
  ui::CurrentPlatform().Initialize();
  State().toolkitUp = true;
  if (startup) startup->Invoke(nullptr, {});
}

void _RuntimeRun() {
  if (State().unhandledException) return;
  ui::CurrentPlatform().RunEventLoop(CloseAllWindowsAndQuit);
}

void Quit(int32_t code) {
  State().quitCode = code;
  if (State().toolkitUp) ui::CurrentPlatform().QuitEventLoop();
}

void _UnhandledException(const std::exception& exception) {
  std::fprintf(stderr, "pellorin: unhandled %s: %s\n", ExceptionClassName(exception), exception.what());
  std::fflush(stderr);
  State().unhandledException = true;
  if (State().toolkitUp) ui::CurrentPlatform().QuitEventLoop();
}

void _RuntimeRegisterAppObject(const ObjectRef& application) { _ApplicationSupport::mApplication = application; }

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
