/*
 * Runs the stages in order and returns RuntimeExit's result as exit status.
 */
#include "app/Startup.h"

int main() {
  fw::RuntimeInit();
  initialize();
  _Main();
  finalize();
  return fw::RuntimeExit();
}
