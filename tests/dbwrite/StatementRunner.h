#pragma once

#include "access/DbConnection.h"
#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "dbwrite/DBTableStruct.h"
#include "dbwrite/SqlCreator.h"

#include <QStringList>

#include <memory>

namespace quillmar::test {

// Writes records into a real table through the statements the creator
// builds, binding each value as the database writer does: dates as the
// creator's date text (NULL for an empty date), everything else as text.
class StatementRunner {
public:
    StatementRunner(TDbConnection& connection, const QString& table) : FConnection(connection)
    {
        FTable.SetDbKind(connection.ProviderName());
        FTable.TableName = table;
        // The table's columns and field types, as the destination options
        // read them.
        const auto probe = connection.CreateQuery();
        probe->SetSQL(QStringLiteral("select * from ") + table + QStringLiteral(" where 1=0"));
        probe->Open();
        for (int i = 0; i < probe->FieldCount(); ++i) {
            FTable.TableColumns.append(probe->Field(i).Name);
            FTable.FieldTypes.Set(probe->Field(i).Name, probe->Field(i).DataType);
        }
        FTable.SetColumnNames(FTable.TableColumns);
        FCreator.SetTableStruct(FTable);
    }

    TDBTableStruct& Table() { return FTable; }
    TSqlCreator& Creator() { return FCreator; }

    // Builds the statement of the table's load type and writes the records.
    void Write(const QList<QStringList>& records)
    {
        const auto query = FConnection.CreateQuery();
        query->SetSQL(FCreator.BuildWriteStatement());
        query->Prepare();
        for (const QStringList& record : records) {
            for (int i = 0; i < record.size(); ++i) {
                const QString& column = FTable.ColumnNames()[i];
                TDbParam& param = query->ParamByName(FCreator.ParamName(i));
                if (!FCreator.IsDateColumn(column))
                    param.SetValue(TDbValue::FromString(record[i]));
                else if (TSqlCreator::IsEmptyDate(record[i]))
                    param.SetValue(TDbValue::Null(FCreator.FieldType(i)));
                else
                    param.SetValue(TDbValue::FromString(FCreator.DateValue(i, record[i])));
            }
            query->Execute();
        }
    }

    void Execute(const QString& sql)
    {
        const auto query = FConnection.CreateQuery();
        query->SetParamCheck(false);
        query->SetSQL(sql);
        query->Execute();
    }

    // The rows of a query, every value as text, NULL as "<null>".
    QList<QStringList> Rows(const QString& sql)
    {
        const auto query = FConnection.CreateQuery();
        query->SetSQL(sql);
        query->Open();
        QList<QStringList> rows;
        for (; !query->Eof(); query->Next()) {
            QStringList row;
            for (int i = 0; i < query->FieldCount(); ++i)
                row.append(query->Value(i).IsNull() ? QStringLiteral("<null>") : query->Value(i).AsString());
            rows.append(row);
        }
        return rows;
    }

private:
    TDbConnection& FConnection;
    TDBTableStruct FTable;
    TSqlCreator FCreator;
};

}  // namespace quillmar::test
