/*
 * Keeps a destination table it does not own and a statement builder it owns; Table and
 * ReadSourceSample raise until SetTableStruct has given a table.
 */
#include "dbwrite/DBWriter.h"

#include "dbwrite/DBTableStruct.h"
#include "dbwrite/SqlCreator.h"
#include "foundation/Exceptions.h"

namespace quillmar {

TDBWriter::TDBWriter() : FCreator(std::make_unique<TSqlCreator>()) {}

TDBWriter::~TDBWriter() = default;

void TDBWriter::SetTableStruct(TDBTableStruct& table)
{
    FTable = &table;
    // The creator keeps the same table, so setting it only here keeps writer and creator on one
    // table.
    FCreator->SetTableStruct(table);
}

TDBTableStruct& TDBWriter::Table() const
{
    if (!FTable)
        throw Exception(ClassName() + QStringLiteral(": no destination table is set."));
    return *FTable;
}

QStringList TDBWriter::FieldNames() const
{
    return FTable ? FTable->ColumnNames() : QStringList();
}

bool TDBWriter::NeedsSourceSample() const
{
    return FTable && FTable->HasAutoDetectFormats();
}

void TDBWriter::ReadSourceSample(const TSampleRows& rows)
{
    Table().ResolveAutoDetectFormats(rows);
}

}  // namespace quillmar
