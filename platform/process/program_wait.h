// Running a helper program to its end: from an argument list (never a
// shell), its output left to the caller's streams.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The program's exit status, or -1 when it could not be started or did
// not end normally.  With search_path a bare name is looked up in PATH.
int run_program_and_wait(const std::string& program, const std::vector<std::string>& args, bool search_path);

}  // namespace platform
