// A launch while the program already runs for this user: the running instance
// takes it over, and this process opens nothing and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/runtime/ProgramIdentity.h"
#include "tests/support/ProgramRun.h"

namespace {

TEST(SecondLaunch, HandedToTheRunningInstanceOpensNothingAndExitsZero) {
  fake::TempXdg xdg;
  auto& p = fake::InstallFakePlatform();
  p.launch = fw::ui::Launch::HandedToRunningInstance;
  testing::internal::CaptureStderr();
  const int32_t status = fake::RunProgram();
  const std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ(status, 0);
  EXPECT_EQ(p.initializations, 1);
  // The session bus knows the running instance by this name.
  EXPECT_EQ(p.applicationID, "com.pellorin.Pellorin") << "the program names itself to the toolkit";
  // Users' site data, cache and messages are found under this name.
  EXPECT_EQ(fw::CurrentProgramIdentity().name, "pellorin");
  EXPECT_EQ(fw::CurrentProgramIdentity().applicationID, "com.pellorin.Pellorin");
  EXPECT_TRUE(p.windows.empty());
  EXPECT_TRUE(p.webViews.empty());
  EXPECT_EQ(p.loopRuns, 0) << "no event loop";
  EXPECT_FALSE(std::filesystem::exists(xdg.Config())) << "no file was written";
  EXPECT_EQ(err, "");
}

}  // namespace
