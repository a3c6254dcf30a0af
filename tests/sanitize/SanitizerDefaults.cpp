// The sanitizer build's defaults, compiled into each of its programs so that they
// hold however a program is started (the end-to-end harness gives the program a
// clean environment). ASAN_OPTIONS and UBSAN_OPTIONS still override them.
//
// PELLORIN_SANITIZER_LEAK_CHECK=0 for the GTK programs: GTK, GLib's type system,
// Fontconfig and WebKit's JavaScriptCore keep allocations for the whole process
// and never free them by design, so a leak report at exit would name theirs, not
// ours. The unit tests never start GTK and keep leak detection on (as do the
// fuzz targets, through libFuzzer's own options).
#ifndef PELLORIN_SANITIZER_LEAK_CHECK
#define PELLORIN_SANITIZER_LEAK_CHECK 1
#endif

#define PELLORIN_STRINGIFY2(x) #x
#define PELLORIN_STRINGIFY(x) PELLORIN_STRINGIFY2(x)

extern "C" {

__attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "detect_leaks=" PELLORIN_STRINGIFY(PELLORIN_SANITIZER_LEAK_CHECK)
         ":strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1";
}

__attribute__((used, visibility("default"))) const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1";
}

}  // extern "C"
