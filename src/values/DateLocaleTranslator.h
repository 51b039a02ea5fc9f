#pragma once

#include <QString>
#include <QStringList>

namespace quillmar {

class TSystemLocale;

// Turns the month abbreviations and AM/PM words of the system's language
// into English, the language the database is asked to read dates in.
class TDateLocaleTranslator {
public:
    explicit TDateLocaleTranslator(const TSystemLocale& locale);

    bool HasLocalMeridian(const QString& text) const;
    QString ToEnglishMeridian(const QString& text) const;
    bool HasLocalMonth(const QString& text) const;
    QString ToEnglishMonth(const QString& text) const;
    // The text with its month name replaced by the month's number.
    QString MonthNumber(const QString& text) const;

private:
    QString FLocalAm;
    QString FLocalPm;
    QStringList FLocalMonths;  // copied: the parser keeps the locale it was made with
};

}  // namespace quillmar
