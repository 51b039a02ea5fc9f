/*
 * Writes the table's rows as a SQL script: BeforeWork builds the statement with bind variables
 * once and opens the file. NewRecord copies that statement, each SetValue checks the update key
 * and swaps one column's bind variable for a literal, and Write appends the result.
 */
#include "dbwrite/SqlWriter.h"

#include "dbwrite/DBTableStruct.h"
#include "dbwrite/SqlCreator.h"
#include "foundation/Exceptions.h"

namespace quillmar {

namespace {

// Each statement in the script ends with a semicolon and CRLF.
const QString STATEMENT_END = QStringLiteral(";\r\n");

}  // namespace

TSqlWriter::TSqlWriter() : FCreator(std::make_unique<TSqlCreator>()) {}

TSqlWriter::~TSqlWriter() = default;

void TSqlWriter::SetTableStruct(TDBTableStruct& table)
{
    FTable = &table;
    FCreator->SetTableStruct(table);
    // The field names follow the mapped columns, so SetValue's column index matches the creator's
    // bind variable index.
    SetFieldNames(table.ColumnNames());
}

void TSqlWriter::ReadSourceSample(const TSampleRows& rows)
{
    FCreator->TakeSample(rows);
}

void TSqlWriter::InitBySourceTableStruct(const TTableStruct& sourceStruct)
{
    TFileWriter::InitBySourceTableStruct(sourceStruct);
    FCreator->SetSourceFieldTypes(SourceFieldTypes);
}

void TSqlWriter::BeforeWork()
{
    if (!FTable)
        throw Exception(QStringLiteral("TSqlWriter: no destination table is set."));
    // Build first: a statement that cannot be built leaves no file behind.
    BaseStatement = FCreator->BuildWriteStatement() + STATEMENT_END;
    FKeyCheck.Prepare(*FCreator);
    Open();
    // Replace writes one DELETE of every row ahead of the records, whose statements are INSERTs.
    if (FTable->LoadType.toLower() == QLatin1String("replace"))
        WriteText(FCreator->BuildDelete() + STATEMENT_END);
}

void TSqlWriter::NewRecord()
{
    // Without this reset, SetValue would search the previous record's text, whose bind variables
    // are already gone.
    Statement = BaseStatement;
}

void TSqlWriter::SetValue(int columnIndex, const QString& text)
{
    FKeyCheck.Check(columnIndex, text);
    Statement = FCreator->SetValueIntoText(Statement, columnIndex, text);
}

void TSqlWriter::Write()
{
    WriteText(Statement);
}

}  // namespace quillmar
