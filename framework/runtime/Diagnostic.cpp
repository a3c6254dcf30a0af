#include "framework/runtime/Diagnostic.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "framework/runtime/ProgramIdentity.h"

namespace fw {

void ReportProblem(const char* format, ...) noexcept {
  const std::string& name = CurrentProgramIdentity().name;
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  // Most lines fit here; a longer one (a long URL, say) is formatted again in full.
  char shortText[1024];
  const int length = std::vsnprintf(shortText, sizeof shortText, format, args);
  va_end(args);
  if (length >= 0) {
    try {
      std::string line;
      line.reserve(name.size() + 2 + static_cast<std::size_t>(length) + 1);
      line.append(name).append(": ");
      if (static_cast<std::size_t>(length) < sizeof shortText) {
        line.append(shortText, static_cast<std::size_t>(length));
      } else {
        const std::size_t at = line.size();
        line.resize(at + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(line.data() + at, static_cast<std::size_t>(length) + 1, format, again);
        line.resize(at + static_cast<std::size_t>(length));
      }
      line.push_back('\n');
      std::fwrite(line.data(), 1, line.size(), stderr);
    } catch (...) {
      // Out of memory: the line as far as it fits.
      std::fprintf(stderr, "%s: %s\n", name.c_str(), shortText);
    }
  } else {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), format);  // not even formattable
  }
  va_end(again);
  std::fflush(stderr);
}

}  // namespace fw
