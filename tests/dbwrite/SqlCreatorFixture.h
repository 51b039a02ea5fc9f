#pragma once

#include "dbwrite/DBTableStruct.h"
#include "dbwrite/SqlCreator.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace quillmar::test {

// A destination table of one database kind and a creator working on it.
class SqlCreatorFixture : public ::testing::Test {
protected:
    void UseTable(const QString& dbKind, const QString& schema, const QString& table, const QStringList& columns)
    {
        FTable.SetDbKind(dbKind);
        FTable.Schema = schema;
        FTable.TableName = table;
        FTable.SetColumnNames(columns);
        FCreator.SetTableStruct(FTable);
    }

    void SetLoad(const QString& loadType, const QString& key)
    {
        FTable.LoadType = loadType;
        FTable.UpdateKey = key;
    }

    TDBTableStruct FTable;
    TSqlCreator FCreator;
};

}  // namespace quillmar::test
