/*
 * Holds one snapshot of regional settings behind a lazily created, process-wide pointer. Current
 * builds the snapshot from the system locale on first use, Replace swaps in another locale, and
 * RestoreSystem drops it so the next Current reads the system again.
 */
#include "values/SystemLocale.h"

#include <memory>

namespace quillmar {

namespace {

std::unique_ptr<TSystemLocale>& Installed()
{
    static std::unique_ptr<TSystemLocale> installed;
    return installed;
}

}  // namespace

TSystemLocale::TSystemLocale(const QLocale& locale)
    : FAmText(locale.amText()), FPmText(locale.pmText())
{
    const QString separator = locale.decimalPoint();
    // A locale whose decimal point is empty yields a null QChar, which callers test with isNull.
    FDecimalSeparator = separator.isEmpty() ? QChar() : separator.front();
    for (int month = 1; month <= 12; ++month)
        FShortMonthNames.append(locale.monthName(month, QLocale::ShortFormat));
}

const TSystemLocale& TSystemLocale::Current()
{
    std::unique_ptr<TSystemLocale>& installed = Installed();
    if (!installed)
        installed = std::make_unique<TSystemLocale>(QLocale::system());
    return *installed;
}

void TSystemLocale::Replace(const QLocale& locale)
{
    // The old snapshot is destroyed here, so references returned earlier by Current must not be
    // used after a Replace or RestoreSystem.
    Installed() = std::make_unique<TSystemLocale>(locale);
}

void TSystemLocale::RestoreSystem()
{
    Installed().reset();
}

}  // namespace quillmar
