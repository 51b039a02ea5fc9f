#pragma once

#include "values/DateFormatParser.h"

namespace quillmar {

// The Oracle flavour: masks written as Oracle format models, the SQL
// expressions that read a bound text under them, and the value fixes Oracle
// needs (at most six fraction digits, English month and meridian words,
// shell dates, the word sysdate).
class TOracleDateFormatParser : public TDateFormatParser {
public:
    TOracleDateFormatParser();

    void PreprocessValue() override;
    void FinishValue() override;
    QString SqlExpression(const QString& format, TFieldType columnType) const override;

protected:
    // A format typed by the user is an Oracle format model in its own right.
    bool ReadsUnknownFormats() const override { return true; }

private:
    // A native mask as an Oracle format model (the mask translation).
    static QString OracleFormatModel(const QString& mask);
};

}  // namespace quillmar
