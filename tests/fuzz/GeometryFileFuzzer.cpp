// Arbitrary bytes as a geometry file, read the way the main window restores its
// Top, Left, Height and Width: through a real file, ReadAll, CDbl and the
// conversion to a 32-bit value, then applied to an unconstructed window laid out
// as the program's (its setters need no toolkit peer, so no display). A crash, a
// sanitizer report or a broken check below is a fault.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "framework/files/FolderItem.h"
#include "framework/runtime/Conversions.h"
#include "framework/runtime/LayoutList.h"
#include "framework/ui/Window.h"
#include "window/Window1Layout.h"

namespace {

[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "geometry file fuzzer: %s\n", what.c_str());
  std::abort();
}

std::filesystem::path gFolder;

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(gFolder, ignored);
}

void WriteWhole(const std::filesystem::path& file, const uint8_t* data, std::size_t size) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) Fault("cannot write " + file.string());
  if (size > 0 && std::fwrite(data, 1, size, out) != size) Fault("cannot write " + file.string());
  if (std::fclose(out) != 0) Fault("cannot write " + file.string());
}

// Truncation toward zero, NaN to 0, saturation at the 32-bit bounds.
int32_t ExpectedInt32(double v) {
  if (std::isnan(v)) return 0;
  const double t = std::trunc(v);
  if (t >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (t <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

bool SameDouble(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// Str gives the shortest decimal text, and reading it back gives the value again.
void CheckStrReadsBack(int32_t v) {
  const fw::String text = fw::Str(v);
  const std::size_t digits = text.size() - (v < 0 ? 1 : 0);
  const bool shape = digits > 0 && (v < 0) == (text[0] == '-') &&
                     std::all_of(text.end() - static_cast<std::ptrdiff_t>(digits), text.end(),
                                 [](char c) { return c >= '0' && c <= '9'; }) &&
                     (digits == 1 || text[text.size() - digits] != '0');
  if (!shape) Fault("Str(" + std::to_string(v) + ") gave \"" + text + "\"");
  if (fw::RuntimeCvtReal64ToSInt32(fw::CDbl(text)) != v) Fault("Str(" + text + ") does not read back");
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pellorin-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) Fault("cannot make a temporary folder");
  gFolder = pattern;
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Through a real file: ReadAll gives its bytes exactly.
  const fw::FolderItemRef file = fw::FolderItem(gFolder).Child("Pellorin.com-width.txt");
  if (!file) Fault("no geometry file item");
  WriteWhole(file->Path(), data, size);
  auto stream = file->OpenAsTextFile();
  if (!stream) Fault("the geometry file cannot be opened");
  const fw::String text = stream->ReadAll();
  stream->Close();
  if (text.size() != size || (size > 0 && std::memcmp(text.data(), data, size) != 0))
    Fault("ReadAll did not give the file's bytes back");

  const double number = fw::CDbl(text);
  if (std::isnan(number)) Fault("CDbl gave NaN");
  // Leading blanks are skipped, and what follows the number is not read.
  if (!SameDouble(fw::CDbl(" \t\r\n" + text), number)) Fault("leading blanks change CDbl");
  if (!SameDouble(fw::CDbl(text + "x"), number)) Fault("text after the number changes CDbl");
  const int32_t value = fw::RuntimeCvtReal64ToSInt32(number);
  if (value != ExpectedInt32(number)) Fault("RuntimeCvtReal64ToSInt32 does not truncate and saturate");

  CheckStrReadsBack(value);
  if (size >= 4) {
    int32_t raw;
    std::memcpy(&raw, data, sizeof raw);
    CheckStrReadsBack(raw);
  }

  // The value applied to the window as the restore does: positions as given,
  // sizes held to the layout's limits.
  try {
    fw::ObjectRef object = fw::RuntimeNewObject(fw::Window::__Lookup());
    fw::_SetProperties(object, window1_layout::kWindow);
    auto& window = fw::SelfAs<fw::Window>(object);
    window.SetTop(value);
    window.SetLeft(value);
    window.SetHeight(value);
    window.SetWidth(value);
    if (window.Top() != value || window.Left() != value)
      Fault("the window's position does not read back as set");
    if (window.Height() != Clamp(value, window.MinHeight(), window.MaxHeight()) ||
        window.Width() != Clamp(value, window.MinWidth(), window.MaxWidth()))
      Fault("the window's size is not held to its limits");
  } catch (const std::exception& e) {
    Fault(std::string("applying the value threw: ") + e.what());
  }
  return 0;
}
