#pragma once
// Framework pieces tested on their own, without the program's start-up, are
// given an identity for one scope; the one before comes back afterwards.
#include <string>
#include <utility>

#include "framework/runtime/ProgramIdentity.h"

namespace fake {

// A name no program has, so a test sees the framework use the one it was given.
inline constexpr const char* kTestProgramName = "testprogram";

class ScopedProgramIdentity {
 public:
  explicit ScopedProgramIdentity(std::string name = kTestProgramName) : saved_(fw::CurrentProgramIdentity()) {
    fw::SetProgramIdentity({std::move(name), {}});
  }
  ~ScopedProgramIdentity() { fw::SetProgramIdentity(saved_); }
  ScopedProgramIdentity(const ScopedProgramIdentity&) = delete;
  ScopedProgramIdentity& operator=(const ScopedProgramIdentity&) = delete;

 private:
  fw::ProgramIdentity saved_;
};

}  // namespace fake
