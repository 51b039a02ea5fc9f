#pragma once

#include "values/SampleRows.h"

#include <QString>
#include <QStringList>

namespace quillmar {

class TDateFormatParser;
class TTableStruct;

// Proposes a date format for a mapped destination column from the sampled
// values of its source column.
class TDateFormatMatcher {
public:
    virtual ~TDateFormatMatcher() = default;

    virtual TDateFormatParser* Parser() const;
    virtual QString MatchFormat(int sourceColumnIndex, const TSampleRows& rows) const;
    virtual bool IsEnabled() const;
    virtual bool IsDateColumn(const QString& destinationColumn) const;
};

// File destinations: every column may hold dates; proposes native masks in
// the parser's notation, or nothing for columns that are no dates.
class TFileDateFormatMatcher : public TDateFormatMatcher {
public:
    explicit TFileDateFormatMatcher(const TTableStruct& fileTable) : FTable(fileTable) {}

    TDateFormatParser* Parser() const override;
    QString MatchFormat(int sourceColumnIndex, const TSampleRows& rows) const override;
    bool IsEnabled() const override { return true; }
    bool IsDateColumn(const QString&) const override { return true; }

private:
    const TTableStruct& FTable;
};

// Table destinations: only columns of a date-time type take a format.
class TTableDateFormatMatcher : public TDateFormatMatcher {
public:
    explicit TTableDateFormatMatcher(const TTableStruct& destinationTable) : FTable(destinationTable) {}

    TDateFormatParser* Parser() const override;
    bool IsEnabled() const override { return true; }
    bool IsDateColumn(const QString& destinationColumn) const override;

private:
    const TTableStruct& FTable;
};

// The format shown beside a mapped column; empty when the matcher has none.
QString ProposeFormat(const TDateFormatMatcher& matcher, const QString& destinationColumn, int sourceColumnIndex,
                      const TSampleRows& rows);
// The formats the user can choose from.
QStringList FormatChoices(const TDateFormatMatcher& matcher);

}  // namespace quillmar
