#pragma once

#include "access/DbQuery.h"

#include <QByteArray>

#include <vector>

struct sqlite3_stmt;

namespace quillmar {

class TSqliteConnection;

// A statement on an SQLite database. Placeholders become "?N", one number
// per distinct name, so a name used twice binds once.
class TSqliteQuery : public TDbQuery {
public:
    explicit TSqliteQuery(TSqliteConnection& connection);
    ~TSqliteQuery() override;

protected:
    void DoPrepare() override;
    void DoUnprepare() override;
    void DoExecute(const TDbParams& params) override;
    QList<TDbFieldDef> DoDescribeResult() override;
    bool DoFetch(std::vector<TDbValue>& row) override;
    void DoCloseResult() override;
    qint64 DoRowsAffected() const override { return FRowsAffected; }

private:
    sqlite3_stmt* Compile() const;
    void Bind(const TDbParams& params);
    TDbValue ColumnValue(int column, TFieldType type) const;
    [[noreturn]] void RaiseLastError() const;
    void FreeStatement();

    TSqliteConnection& FSqlite;
    sqlite3_stmt* FStmt = nullptr;
    int FStepResult = 0;  // of the last sqlite3_step
    bool FRowPending = false;
    QList<TDbFieldDef> FFields;
    qint64 FRowsAffected = 0;
    // The UTF-8 of each text parameter, which the statement reads in place
    // (bound without a copy) until that parameter is bound again.
    std::vector<QByteArray> FBoundTexts;
};

}  // namespace quillmar
