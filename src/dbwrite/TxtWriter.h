#pragma once

#include "dbwrite/FlatFileWriter.h"

#include <QChar>
#include <QString>

namespace quillmar {

// Writes records as delimited text lines: quoted values, one record per line
// ending with CR LF, and an optional header line of the field names. Serves
// the bad file.
class TTxtWriter : public TFlatFileWriter {
public:
    void SetDelimiter(const QString& delimiter) { Delimiter = delimiter; }
    void SetQuote(QChar quote) { Quote = quote; }
    void SetWriteHeader(bool writeHeader) { WriteHeader = writeHeader; }
    void SetTrailingDelimiter(bool trailing) { TrailingDelimiter = trailing; }
    void SetQuoteNumbers(bool quoteNumbers) { QuoteNumbers = quoteNumbers; }
    void SetFlattenLineBreaks(bool flatten) { FlattenLineBreaks = flatten; }

    void BeforeWork() override;
    void NewRecord() override;
    void SetValue(int columnIndex, const QString& text) override;
    void Write() override;

private:
    QString QuotedValue(const QString& text) const;
    bool NeedsDelimiterAfter(int columnIndex) const;

    QString Line;
    QString Delimiter = QStringLiteral(",");
    QChar Quote = QLatin1Char('"');
    bool WriteHeader = false;
    bool TrailingDelimiter = false;
    bool QuoteNumbers = true;
    bool FlattenLineBreaks = true;
};

}  // namespace quillmar
