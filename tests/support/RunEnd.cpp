/*
 * Keeps a static list of end-of-run work and runs it last-added first. Each item is popped before
 * it runs, so work added while running is run too.
 */
#include "support/RunEnd.h"

#include <vector>

namespace quillmar::test {

namespace {

std::vector<std::function<void()>>& Work()
{
    static std::vector<std::function<void()>> work;
    return work;
}

}  // namespace

void AtTestProgramEnd(std::function<void()> work)
{
    Work().push_back(std::move(work));
}

void RunTestProgramEnd()
{
    while (!Work().empty()) {
        const std::function<void()> work = std::move(Work().back());
        Work().pop_back();
        work();
    }
}

}  // namespace quillmar::test
