/*
 * Quotes text for a POSIX shell command line.
 */
#include "tasks/ShellQuote.h"

namespace quillmar {

QString ShellQuote(const QString& text)
{
    QString quoted = text;
    // For the text it's the result is 'it'\''s': close quote, escaped quote, quote again.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString ShellQuoteAll(const QStringList& words)
{
    QStringList quoted;
    quoted.reserve(words.size());
    for (const QString& word : words)
        quoted << ShellQuote(word);
    return quoted.join(QLatin1Char(' '));
}

}  // namespace quillmar
