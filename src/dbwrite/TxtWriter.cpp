/*
 * Builds each delimited line in Line: NewRecord empties it, SetValue appends each value with its
 * delimiter, and Write emits it with CR LF. BeforeWork opens the output and, when asked, writes
 * the quoted field names as the first line.
 */
#include "dbwrite/TxtWriter.h"

namespace quillmar {

namespace {

const QString LINE_END = QStringLiteral("\r\n");

}  // namespace

void TTxtWriter::BeforeWork()
{
    Open();
    if (!WriteHeader)
        return;
    const QStringList names = FieldNames();
    QString header;
    for (int i = 0; i < names.size(); ++i) {
        header += Quote + names.at(i) + Quote;
        if (NeedsDelimiterAfter(i))
            header += Delimiter;
    }
    WriteText(header + LINE_END);
}

void TTxtWriter::NewRecord()
{
    Line.clear();
}

void TTxtWriter::SetValue(int columnIndex, const QString& text)
{
    // With QuoteNumbers off, values of numeric source columns go out bare. Every other value is
    // quoted.
    if (!QuoteNumbers && IsNumericType(SourceFieldType(columnIndex)))
        Line += text;
    else
        Line += QuotedValue(text);
    if (NeedsDelimiterAfter(columnIndex))
        Line += Delimiter;
}

void TTxtWriter::Write()
{
    WriteText(Line + LINE_END);
}

QString TTxtWriter::QuotedValue(const QString& text) const
{
    QString value = text;
    // Only a double-quote character is escaped, by doubling: a"b becomes "a""b". Other quote
    // characters are left inside values as they are.
    if (Quote == QLatin1Char('"'))
        value.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    if (FlattenLineBreaks) {
        // A CR LF pair becomes one space and a lone LF vanishes: "a\r\nb" becomes "a b".
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
        value.remove(QLatin1Char('\n'));
    }
    return Quote + value + Quote;
}

bool TTxtWriter::NeedsDelimiterAfter(int columnIndex) const
{
    // Example: with 3 fields and no trailing delimiter, delimiters follow columns 0 and 1 only.
    return TrailingDelimiter || columnIndex < FieldCount() - 1;
}

}  // namespace quillmar
