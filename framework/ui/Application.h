#pragma once
// The framework's application class. The program's application object is an
// instance of a subclass that the framework holds once registered.
#include <string>
#include <vector>

#include "framework/runtime/ClassRecord.h"
#include "framework/runtime/Object.h"

namespace fw {

// The root of the framework's classes.
const ClassRecord& ObjectClass();

class Application : public Object {
 public:
  static const ClassRecord& __Lookup();
  static void __ctblinit();
  // The seventeen virtual operations and the ten events, in the framework's order.
  static const std::vector<std::string>& OperationNames();
  static const std::vector<std::string>& EventNames();

  explicit Application(const ClassRecord& cls) : Object(cls) {}
};

// Builds the framework's class records, base classes first, and sets up the
// shared window list right after the window class.
void InitializeFrameworkClasses();

}  // namespace fw
