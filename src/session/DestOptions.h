#pragma once

#include "foundation/NameValueList.h"
#include "session/DataConvertModel.h"

#include <QSet>
#include <QStringList>

#include <memory>

namespace quillmar {

class TDataWriter;

// The options of one destination: the mapped destination fields with their
// date or number formats and NULLIF texts, and where the current item sits
// in a multi-item run. Concrete destinations add where the rows go.
class TDestOptions : public TDataConvertModel {
public:
    QStringList FieldNames;        // destination fields in mapping order
    TNameValueList FieldFormats;   // field -> date or number format
    TNameValueList FieldNullIfs;   // field -> NULLIF text
    QSet<QString> FlaggedFields;   // fields whose per-field flag is set (lower case)
    bool IsMultiItem = false;
    bool IsLastItem = true;

    TDestOptions();
    ~TDestOptions() override;

    bool Equals(const TDataConvertModel& other) const override;

    // A field mapped on the field map keeps its format only when the
    // destination takes a format for it; one read from a session file keeps
    // any non-empty format.
    void AddField(const QString& name, const QString& format, const QString& nullIf, bool fromSessionFile);
    void ClearFields();
    bool IsFlagged(const QString& field) const { return FlaggedFields.contains(field.toLower()); }
    void SetFlagged(const QString& field, bool flagged);

    virtual void CreateWriters() = 0;
    virtual void FreeWriters();
    // Makes Writer() the writer the options call for.
    virtual void ChooseWriter() = 0;
    virtual bool CanConvert() const { return true; }
    // The file the destination writes in place of a database; empty when
    // it writes into a database.
    virtual QString OutputFile() const { return {}; }
    virtual QString GetDescription() const = 0;
    virtual QString GetTableName() const = 0;
    virtual void MapAllColumns() = 0;

    // The writer chosen by ChooseWriter; owned by the options.
    TDataWriter& Writer() const { return *FWriter; }
    bool HasWriter() const { return FWriter != nullptr; }

protected:
    void SetWriter(std::unique_ptr<TDataWriter> writer);

    // Whether the field map's format of this field is kept (the date format
    // matcher accepts the field).
    virtual bool AcceptsFormat(const QString& /*field*/) const { return false; }

private:
    std::unique_ptr<TDataWriter> FWriter;
};

}  // namespace quillmar
