#pragma once
// GTK calls our signal handlers from C; an exception must never unwind through it.
#include <exception>
#include <utility>

#include "framework/runtime/Diagnostic.h"

namespace fw::ui::gtk {

// Runs `body` and returns its result; on an exception, writes one line naming
// `where` to standard error and returns `fallback`.
template <typename Result, typename Body>
Result Guarded(const char* where, Result fallback, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (const std::exception& e) {
    ReportProblem("exception in %s: %s", where, e.what());
  } catch (...) {
    ReportProblem("exception in %s", where);
  }
  return fallback;
}

template <typename Body>
void Guarded(const char* where, Body&& body) noexcept {
  Guarded(where, 0, [&] {
    std::forward<Body>(body)();
    return 0;
  });
}

}  // namespace fw::ui::gtk
