#pragma once

// GNU diff and diff3, run as outside programs with their output collected.
// Both end with 0 when they found no difference, 1 when they found some and
// anything else when they failed; only the first two are answers.

#include <string>
#include <vector>

namespace harbrook::tools {

// Runs the GNU program `name` (diff or diff3, found by GnuProgramPath) with
// `arguments` and waits for it. True when it ended with 0 or 1: `different`
// tells which, `output` holds what it wrote. False when it could not start
// or failed otherwise, with the reason in `error`.
bool RunGnuDiffProgram(const std::string& name, const std::vector<std::string>& arguments,
                       bool& different, std::string& output, std::string& error);

// Whether two text files differ in more than white space and blank lines
// (`diff -b -B -w`). Both files lose their read-only attribute first, as
// every caller is about to rewrite one of them. True when diff answered:
// `equal` then says whether it found no difference; false (with `equal`
// unchanged and the reason in `error`) when it did not.
bool FilesDiffer(const std::string& first, const std::string& second, bool& equal,
                 std::string& error);

}  // namespace harbrook::tools
