#pragma once

#include "access/FieldType.h"
#include "session/DataWriter.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

namespace quillmar {

class TSourceOptions;

// The file name in use for a pattern: "#yyyy#", "#mm#", "#dd#", "#hh#",
// "#mi#" and "#ss#" (any case) become the parts of one clock reading.
QString ExpandFileNamePattern(const QString& pattern, const QDateTime& now);

// The common ground of the writers that put records into files: the file
// name with its date patterns, the encoding, and what is known of the source.
class TFileWriter : public TDataWriter {
public:
    QStringList FieldNames() const override { return FFieldNames; }
    void SetFieldNames(const QStringList& names) { FFieldNames = names; }
    // Takes the clock once: a run writes one file whatever the time turns to.
    void SetFileName(const QString& pattern);
    const QString& FileName() const { return FFileName; }
    // "ANSI", "UTF-8", "UTF-8 + BOM", "Unicode" or "Unicode Big Endian".
    void SetEncoding(const QString& name) { Encoding = name; }
    void InitBySourceTableStruct(const TTableStruct& sourceStruct) override;
    // The destination columns become the options' selected columns.
    void SetSourceOptions(const TSourceOptions& options);
    void SetSourceFieldNames(const QStringList& names) { SourceFieldNames = names; }
    QString GetDescription() const override;

protected:
    int FieldCount() const { return FFieldNames.size(); }
    // The sampled type of source column i; unknown when not sampled.
    TFieldType SourceFieldType(int sourceIndex) const;

    QString SourceName;
    QHash<QString, TFieldType> SourceFieldTypes;  // by source column name
    QString Encoding;
    QString FileNamePattern;
    QStringList SourceFieldNames;
    const TSourceOptions* SourceOptions = nullptr;

private:
    QString FFileName;
    QStringList FFieldNames;
};

}  // namespace quillmar
