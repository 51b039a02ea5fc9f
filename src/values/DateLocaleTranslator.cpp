/*
 * Detects and rewrites the system language's short month names and AM/PM words in date text. The
 * locale's texts are read once, when the translator is built. Each rewrite replaces only the first
 * occurrence of each word, in list order. MonthNumber builds on ToEnglishMonth, so a local name is
 * first turned into English and then into a number.
 */
#include "values/DateLocaleTranslator.h"

#include "values/SystemLocale.h"

namespace quillmar {

namespace {

const QStringList& EnglishMonths()
{
    static const QStringList months = {
        QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("apr"),
        QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("aug"),
        QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    return months;
}

// An empty word (a locale without AM/PM texts) never occurs in a text.
bool ContainsWord(const QString& text, const QString& word)
{
    return !word.isEmpty() && text.contains(word);
}

void ReplaceFirst(QString& text, const QString& word, const QString& replacement)
{
    // Without this guard an empty word would be found at position 0.
    if (word.isEmpty())
        return;
    const qsizetype at = text.indexOf(word);
    if (at >= 0)
        text.replace(at, word.size(), replacement);
}

}  // namespace

TDateLocaleTranslator::TDateLocaleTranslator(const TSystemLocale& locale)
    : FLocalAm(locale.AmText()), FLocalPm(locale.PmText()), FLocalMonths(locale.ShortMonthNames())
{
}

bool TDateLocaleTranslator::HasLocalMeridian(const QString& text) const
{
    return ContainsWord(text, FLocalAm) || ContainsWord(text, FLocalPm);
}

QString TDateLocaleTranslator::ToEnglishMeridian(const QString& text) const
{
    QString result = text;
    ReplaceFirst(result, FLocalAm, QStringLiteral("AM"));
    ReplaceFirst(result, FLocalPm, QStringLiteral("PM"));
    return result;
}

bool TDateLocaleTranslator::HasLocalMonth(const QString& text) const
{
    for (const QString& month : FLocalMonths) {
        if (ContainsWord(text, month))
            return true;
    }
    return false;
}

QString TDateLocaleTranslator::ToEnglishMonth(const QString& text) const
{
    QString result = text;
    // Local month i stands for English month i; if the locale gives more or fewer than twelve
    // names, only the pairs present in both lists are replaced.
    for (qsizetype i = 0; i < FLocalMonths.size() && i < EnglishMonths().size(); ++i)
        ReplaceFirst(result, FLocalMonths[i], EnglishMonths()[i]);
    return result;
}

QString TDateLocaleTranslator::MonthNumber(const QString& text) const
{
    // Lowercasing lets the English abbreviations match whatever case the text used, though it
    // lowercases the rest of the text too. For example, "12-Mar-2024" becomes "12-mar-2024" and
    // then "12-3-2024"; the number is not zero-padded.
    QString result = ToEnglishMonth(text).toLower();
    for (qsizetype i = 0; i < EnglishMonths().size(); ++i)
        ReplaceFirst(result, EnglishMonths()[i], QString::number(i + 1));
    return result;
}

}  // namespace quillmar
