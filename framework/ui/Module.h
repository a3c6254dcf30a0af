#pragma once
// The framework's module-level operations: runtime life cycle, the event loop,
// quitting, and the default handling of exceptions nobody caught.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "framework/runtime/Function.h"
#include "framework/runtime/Object.h"
#include "framework/runtime/ProgramIdentity.h"

namespace fw {

void RuntimeInit();
// The process's exit status: the code Quit was given, or non-zero after an
// unhandled exception.
int32_t RuntimeExit();

// Takes on the program's identity, brings up the toolkit as the user's running
// instance of the program (its application id), then calls the start-up entry
// (nothing for a null entry). When that program already runs, it is asked to
// show its windows and this launch does nothing more: no start-up, no event
// loop, exit status 0.
void _RunFrameworkInitialization(TargetEntry startup, const ProgramIdentity& identity);
// Runs the event loop until the application quits.
void _RuntimeRun();
// Ends the application once the running handler has returned.
void Quit(int32_t code);

// Writes one line naming the exception's class to standard error and ends the
// event loop; the process will exit with a non-zero status.
void _UnhandledException(const std::exception& exception);

void _RuntimeRegisterAppObject(const ObjectRef& application);
// Sets up the framework's external classes (the HTML viewer component).
void _RuntimeInitExternalClasses();
bool ExternalClassesReady();

// Runs toolkit-driven framework work; an exception that escapes goes to
// _UnhandledException instead of unwinding through the toolkit.
void RunGuarded(const std::function<void()>& work) noexcept;

}  // namespace fw
