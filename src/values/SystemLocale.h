#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace quillmar {

// The parts of the system's regional settings that value recognition reads:
// the decimal separator, the twelve short month names and the AM/PM words.
// They come from QLocale::system(); tests replace them with another locale.
class TSystemLocale {
public:
    explicit TSystemLocale(const QLocale& locale);

    QChar DecimalSeparator() const { return FDecimalSeparator; }
    const QStringList& ShortMonthNames() const { return FShortMonthNames; }  // January first
    const QString& AmText() const { return FAmText; }
    const QString& PmText() const { return FPmText; }

    // The settings in force: the system's, unless replaced.
    static const TSystemLocale& Current();
    // Replaces the settings in force; parsers created afterwards read them.
    static void Replace(const QLocale& locale);
    static void RestoreSystem();

private:
    QChar FDecimalSeparator;
    QStringList FShortMonthNames;
    QString FAmText;
    QString FPmText;
};

}  // namespace quillmar
