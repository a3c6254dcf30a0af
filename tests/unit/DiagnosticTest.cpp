// The framework's one kind of diagnostic: a line on standard error that carries
// the name the program handed over.
#include "framework/runtime/Diagnostic.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/support/ScopedProgramIdentity.h"

namespace {

TEST(Diagnostic, IsOneLineHeadedByTheProgramsNameWhateverItsLength) {
  const fake::ScopedProgramIdentity identity;
  // Around the size that is formatted without allocating, and far beyond it.
  for (const std::size_t length : {0u, 1u, 1022u, 1023u, 1024u, 1025u, 5000u}) {
    const std::string text(length, 'x');
    testing::internal::CaptureStderr();
    fw::ReportProblem("cannot %s %d: %s", "save", 7, text.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "testprogram: cannot save 7: " + text + "\n")
        << "text of " << length << " bytes";
  }
}

TEST(Diagnostic, TheNameIsTheOneLastHandedOver) {
  const fake::ScopedProgramIdentity first("first");
  {
    const fake::ScopedProgramIdentity second("second");
    testing::internal::CaptureStderr();
    fw::ReportProblem("a problem");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "second: a problem\n");
  }
  testing::internal::CaptureStderr();
  fw::ReportProblem("a problem");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "first: a problem\n");
}

}  // namespace
