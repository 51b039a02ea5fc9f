#pragma once

namespace quillmar {

// How an unattended run ended, as its exit code. Scheduled imports need a
// failure to show as one, so the codes follow SQL*Loader's convention.
enum class TRunOutcome {
    Success = 0,  // every record of every item was converted
    Failure = 1,  // logon failed, a file was missing or invalid, an item could not run, nothing to do
    Warning = 2,  // finished, but records were rejected or the error allowance stopped it
};

// The worse of two outcomes: a failure outweighs a warning.
constexpr TRunOutcome Worse(TRunOutcome a, TRunOutcome b)
{
    auto rank = [](TRunOutcome o) { return o == TRunOutcome::Failure ? 2 : o == TRunOutcome::Warning ? 1 : 0; };
    return rank(a) >= rank(b) ? a : b;
}

}  // namespace quillmar
