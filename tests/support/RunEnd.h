#pragma once

#include <functional>

namespace quillmar::test {

// Work left for the end of the test program, after the last test: removing
// what tests made on servers that outlive the run. Runs last added first.
void AtTestProgramEnd(std::function<void()> work);

// Runs the work left so far; the test program's main calls it once.
void RunTestProgramEnd();

}  // namespace quillmar::test
