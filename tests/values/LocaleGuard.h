#pragma once

#include "values/SystemLocale.h"

namespace quillmar::test {

// Puts another locale in force for the lifetime of a test; parsers created
// meanwhile read it.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale) { TSystemLocale::Replace(locale); }
    ~LocaleGuard() { TSystemLocale::RestoreSystem(); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;
};

}  // namespace quillmar::test
