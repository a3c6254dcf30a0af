#pragma once
// Who the program is, as far as the framework must know: the name its folders
// and its diagnostics carry, and its name on the session bus. The framework names
// no program of its own; the program hands its identity over at start-up.
#include <string>

namespace fw {

struct ProgramIdentity {
  // A plain file name: the program's folder below the user's data and cache
  // folders, and the prefix of each line it writes to standard error.
  std::string name;
  // Where a user's one running instance is found on the session bus; empty for
  // a program that may run any number of times.
  std::string applicationID;
};

// From now on the framework works as `identity`.
void SetProgramIdentity(ProgramIdentity identity);
// The identity last set. Before any is set: the executable's own file name and
// no application id, so framework pieces used on their own still say who wrote.
const ProgramIdentity& CurrentProgramIdentity();

}  // namespace fw
