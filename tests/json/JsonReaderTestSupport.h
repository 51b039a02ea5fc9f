#pragma once

#include "json/JsonReader.h"
#include "support/TempDir.h"

#include <QStringList>

#include <memory>

namespace quillmar::test {

// A JSON reader over a small document written to a file of its own (the
// record-reader cache tells files apart by name and date, so every document
// gets a fresh name).
class JsonDocumentFiles {
public:
    QString Write(const QByteArray& text)
    {
        return FDir.WriteFile(QStringLiteral("doc%1.json").arg(++FCount), text);
    }

    std::unique_ptr<TJsonReader> Open(const QByteArray& text, const QString& dataItem, int sublevel = 1)
    {
        return OpenFile(Write(text), dataItem, sublevel);
    }

    static std::unique_ptr<TJsonReader> OpenFile(const QString& path, const QString& dataItem, int sublevel = 1)
    {
        auto reader = std::make_unique<TJsonReader>();
        reader->SetFileName(path);
        reader->SetDataItem(dataItem);
        reader->SetSublevel(sublevel);
        reader->Open();
        return reader;
    }

    const TempDir& Dir() const { return FDir; }

private:
    TempDir FDir;
    int FCount = 0;
};

inline QStringList ColumnNames(const TDataReader& reader)
{
    QStringList names;
    for (int i = 0; i < reader.ColumnCount(); ++i)
        names.append(reader.ColumnName(i));
    return names;
}

inline QStringList RowValues(const TDataReader& reader)
{
    QStringList values;
    for (int i = 0; i < reader.ColumnCount(); ++i)
        values.append(reader.ColumnValue(i));
    return values;
}

// Every row from the current one on, each as its column values.
inline QList<QStringList> ReadRows(TDataReader& reader)
{
    QList<QStringList> rows;
    while (reader.HasRow() && reader.RowNo() <= reader.RowCount()) {
        rows.append(RowValues(reader));
        reader.Next();
    }
    return rows;
}

}  // namespace quillmar::test
