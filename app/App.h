#pragma once
// The application class: the framework's Application with nothing of its own.
#include "framework/Framework.h"

class App {
 public:
  static const fw::ClassRecord& __Lookup();
  static void __ctblinit();
};
