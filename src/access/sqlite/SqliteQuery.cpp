/*
 * Runs one statement on an SQLite connection. Compile turns the parsed text into a single prepared
 * statement with ?N placeholders; DoPrepare keeps it in FStmt for repeated use, otherwise
 * DoExecute compiles it per execution and DoCloseResult finalizes it. DoExecute resets, binds and
 * steps once, so the first row is already read when the result is described; FRowPending tells
 * DoFetch to hand out that row before stepping again. FFields, built during execution from
 * declared or storage types, decides both the described result and how each column value is read.
 */
#include "access/sqlite/SqliteQuery.h"

#include "access/DbErrors.h"
#include "access/Utf8Text.h"
#include "access/sqlite/SqliteConnection.h"
#include "access/sqlite/SqliteTypes.h"

#include <sqlite3.h>

namespace quillmar {

TSqliteQuery::TSqliteQuery(TSqliteConnection& connection) : TDbQuery(connection), FSqlite(connection) {}

TSqliteQuery::~TSqliteQuery()
{
    FreeStatement();
}

void TSqliteQuery::FreeStatement()
{
    // Finalizing a null statement does nothing, so this is harmless on a query that never compiled
    // or was already freed.
    sqlite3_finalize(FStmt);
    FStmt = nullptr;
}

void TSqliteQuery::RaiseLastError() const
{
    if (FSqlite.LastErrorEndsRun())
        throw EDbRunFailure(FSqlite.ErrorMessage());
    throw EDatabaseError(FSqlite.ErrorMessage());
}

sqlite3_stmt* TSqliteQuery::Compile() const
{
    // Placeholder index 0 becomes "?1", index 1 "?2", matching the one-based slots Bind fills.
    const QByteArray sql =
        Parsed().Rewrite([](int index) { return QStringLiteral("?%1").arg(index + 1); }).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // On failure stmt stays null, so nothing is left to finalize.
    if (sqlite3_prepare_v2(FSqlite.Handle(), sql.constData(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK)
        RaiseLastError();
    // A second statement would silently be ignored; scripts run it instead.
    sqlite3_stmt* next = nullptr;
    const char* rest = tail;
    // Blanks or comments after the statement prepare to a null statement with SQLITE_OK and pass;
    // "select 1; -- done" compiles, while "select 1; select 2" or trailing text that fails to
    // parse raises the error below.
    while (rest && *rest) {
        const char* after = nullptr;
        const int rc = sqlite3_prepare_v2(FSqlite.Handle(), rest, -1, &next, &after);
        const bool another = rc != SQLITE_OK || next != nullptr;
        sqlite3_finalize(next);
        if (another) {
            // The first statement is finalized before throwing so it is not leaked.
            sqlite3_finalize(stmt);
            throw EDatabaseError(QStringLiteral("The text holds more than one statement; run it as a script"));
        }
        rest = after;
    }
    return stmt;
}

void TSqliteQuery::DoPrepare()
{
    FStmt = Compile();
}

void TSqliteQuery::DoUnprepare()
{
    FreeStatement();
}

void TSqliteQuery::Bind(const TDbParams& params)
{
    // resize keeps the existing buffers, so a later execution with the same parameters reuses
    // their memory.
    FBoundTexts.resize(static_cast<size_t>(params.Count()));
    for (int i = 0; i < params.Count(); ++i) {
        const TDbValue& value = params.At(i).Value();
        // SQLite numbers parameters from 1, matching the ?N placeholders.
        const int slot = i + 1;
        int rc = SQLITE_OK;
        if (value.IsNull()) {
            rc = sqlite3_bind_null(FStmt, slot);
        } else if (value.HoldsInteger() || value.HoldsBoolean()) {
            // Booleans are stored as the integers 0 and 1.
            rc = sqlite3_bind_int64(FStmt, slot, value.AsInteger());
        } else if (value.HoldsFloat()) {
            rc = sqlite3_bind_double(FStmt, slot, value.AsFloat());
        } else if (value.HoldsBytes()) {
            const QByteArray bytes = value.AsBytes();
            // A null pointer would bind NULL; an empty blob stays a blob.
            rc = sqlite3_bind_blob64(FStmt, slot, bytes.isEmpty() ? "" : bytes.constData(),
                                     static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
        } else {
            // Encoded into the parameter's own buffer: no allocation per value.
            QByteArray& text = FBoundTexts[static_cast<size_t>(i)];
            // resize(0) empties the buffer but keeps its capacity.
            text.resize(0);
            AppendUtf8(text, value.AsString());
            rc = sqlite3_bind_text64(FStmt, slot, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                     SQLITE_STATIC, SQLITE_UTF8);
        }
        if (rc != SQLITE_OK)
            RaiseLastError();
    }
}

void TSqliteQuery::DoExecute(const TDbParams& params)
{
    if (!Prepared())
        FStmt = Compile();
    // A statement run before must be reset before it can be bound and stepped again.
    sqlite3_reset(FStmt);
    // Binding every parameter replaces each earlier value; clearing first
    // matters only for parameters left unbound.
    if (params.Count() < sqlite3_bind_parameter_count(FStmt))
        sqlite3_clear_bindings(FStmt);
    Bind(params);
    // One step runs the statement; a statement without rows ends with SQLITE_DONE here.
    FStepResult = sqlite3_step(FStmt);
    if (FStepResult != SQLITE_ROW && FStepResult != SQLITE_DONE) {
        // sqlite3_reset reports the statement's own error text.
        sqlite3_reset(FStmt);
        RaiseLastError();
    }
    // With SQLITE_ROW the first row is held for the first DoFetch.
    FRowPending = FStepResult == SQLITE_ROW;
    // Counts the rows changed by the most recent completed INSERT, UPDATE or DELETE on this
    // connection.
    FRowsAffected = sqlite3_changes64(FSqlite.Handle());
    FFields.clear();
    const int count = sqlite3_column_count(FStmt);
    for (int i = 0; i < count; ++i) {
        // A declared type exists only for a column taken straight from a table column; expressions
        // get null.
        const char* declared = sqlite3_column_decltype(FStmt, i);
        TDbFieldDef field;
        field.Name = QString::fromUtf8(sqlite3_column_name(FStmt, i));
        if (declared) {
            const TSqliteDeclaredType type = ParseSqliteDeclaredType(QString::fromUtf8(declared));
            field.DataType = SqliteFieldType(type);
            // VARCHAR(50) gives size 50; a type without a length gives 0.
            field.Size = type.Length.value_or(0);
        } else {
            // Without a declared type the first row's storage class decides: "select count(*)"
            // gives SQLITE_INTEGER and so ftLargeint; with no row the column is taken as text,
            // ftString.
            field.DataType = SqliteStorageFieldType(FRowPending ? sqlite3_column_type(FStmt, i) : SQLITE_TEXT);
        }
        FFields.append(field);
    }
}

QList<TDbFieldDef> TSqliteQuery::DoDescribeResult()
{
    return FFields;
}

TDbValue TSqliteQuery::ColumnValue(int column, TFieldType type) const
{
    // The value follows the storage class of the current row, carrying the column's field type;
    // text stored in an INTEGER column comes back as a string.
    switch (sqlite3_column_type(FStmt, column)) {
    case SQLITE_INTEGER:
        // In a boolean column any nonzero integer is true.
        return type == TFieldType::ftBoolean ? TDbValue::FromBoolean(sqlite3_column_int64(FStmt, column) != 0)
                                             : TDbValue::FromInteger(sqlite3_column_int64(FStmt, column), type);
    case SQLITE_FLOAT:
        return TDbValue::FromFloat(sqlite3_column_double(FStmt, column), type);
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(FStmt, column));
        // The byte count is read after the pointer, the order SQLite requires for blob and text
        // results.
        return TDbValue::FromBytes(QByteArray(data, sqlite3_column_bytes(FStmt, column)), type);
    }
    case SQLITE_TEXT: {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, column));
        return TDbValue::FromString(QString::fromUtf8(data, sqlite3_column_bytes(FStmt, column)), type);
    }
    default:
        // SQLITE_NULL becomes a null of the column's type.
        return TDbValue::Null(type);
    }
}

bool TSqliteQuery::DoFetch(std::vector<TDbValue>& row)
{
    if (!FRowPending) {
        // After SQLITE_DONE or an error the statement is not stepped again, so every later fetch
        // returns false.
        if (FStepResult != SQLITE_ROW)
            return false;
        FStepResult = sqlite3_step(FStmt);
        if (FStepResult == SQLITE_DONE)
            return false;
        if (FStepResult != SQLITE_ROW) {
            sqlite3_reset(FStmt);
            RaiseLastError();
        }
    }
    // Cleared so the next fetch steps to a new row.
    FRowPending = false;
    row.clear();
    for (int i = 0; i < FFields.size(); ++i)
        row.push_back(ColumnValue(i, FFields[i].DataType));
    return true;
}

void TSqliteQuery::DoCloseResult()
{
    FFields.clear();
    FRowPending = false;
    // An unprepared statement belongs to this execution alone and is freed; a prepared one is
    // reset so it can run again.
    if (!Prepared())
        FreeStatement();
    else if (FStmt)
        sqlite3_reset(FStmt);
}

}  // namespace quillmar
