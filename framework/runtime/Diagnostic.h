#pragma once
// The one way the framework reports a problem: a line on standard error.

namespace fw {

// Writes "<program name>: <text>\n" to standard error in one write, so that lines
// never interleave; the text is formatted as by printf. Never throws.
void ReportProblem(const char* format, ...) noexcept __attribute__((format(printf, 1, 2)));

}  // namespace fw
