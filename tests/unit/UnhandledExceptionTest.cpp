// The line that an exception escaping the program's handlers leaves on standard error.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "framework/Framework.h"
#include "tests/support/ScopedProgramIdentity.h"

namespace {

namespace app {
// Each case throws one exception inside fw::RunGuarded, captures standard error and compares the
// start of the line with the expected text. A case has its own RuntimeInit and RuntimeExit, and
// the exit code must be non-zero.
struct OddFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace app

TEST(UnhandledExceptionTest, TheLineNamesTheExceptionsClassReadably) {
  struct Case {
    std::function<void()> raise;
    std::string expected;
  };
  const Case cases[] = {
      {[] { throw std::bad_alloc(); }, "testprogram: unhandled std::bad_alloc: std::bad_alloc\n"},
      {[] { throw std::out_of_range("index 9"); }, "testprogram: unhandled std::out_of_range: index 9\n"},
      {[] { throw app::OddFault("odd"); },
       "testprogram: unhandled (anonymous namespace)::app::OddFault: odd\n"},
      {[] { fw::RaiseNilObjectException(); }, "testprogram: unhandled NilObjectException"},
  };
  const fake::ScopedProgramIdentity identity;
  for (const Case& c : cases) {
    fw::RuntimeInit();
    testing::internal::CaptureStderr();
    fw::RunGuarded(c.raise);
    const std::string line = testing::internal::GetCapturedStderr();
    // Only the expected length is compared, so the nil case leaves open what follows its class
    // name.
    EXPECT_EQ(line.substr(0, c.expected.size()), c.expected);
    EXPECT_NE(fw::RuntimeExit(), 0);
  }
  // The loop ends with RuntimeExit, so this leaves the runtime started again.
  fw::RuntimeInit();
}

}  // namespace
