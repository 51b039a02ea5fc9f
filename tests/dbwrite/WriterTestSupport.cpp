#include "WriterTestSupport.h"

#include "access/DbConnection.h"
#include "access/DbQuery.h"
#include "foundation/Exceptions.h"

namespace quillmar::test {

QStringList RunWriter(TDataWriter& writer, const TRows& rows)
{
    QStringList failures;
    writer.BeforeWork();
    for (const QStringList& row : rows) {
        try {
            writer.NewRecord();
            for (int i = 0; i < row.size(); ++i)
                writer.SetValue(i, row.at(i));
            writer.Write();
        } catch (const Exception& e) {
            failures << e.Message();
        }
    }
    writer.AfterWork();
    return failures;
}

void Execute(TDbConnection& connection, const QString& sql)
{
    const std::unique_ptr<TDbQuery> query = connection.CreateQuery();
    query->SetSQL(sql);
    query->Execute();
}

TRows Select(TDbConnection& connection, const QString& sql)
{
    const std::unique_ptr<TDbQuery> query = connection.CreateQuery();
    query->SetSQL(sql);
    TRows rows;
    for (query->Open(); !query->Eof(); query->Next()) {
        QStringList row;
        for (int i = 0; i < query->FieldCount(); ++i) {
            const TDbValue& value = query->Value(i);
            row << (value.IsNull() ? QStringLiteral("<null>") : value.AsString());
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace quillmar::test
