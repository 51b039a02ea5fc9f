/*
 * Runs statements for TOracleQuery. Prepare reads the statement type, and that type decides
 * whether execution produces a result. DoExecute binds every parameter by name from buffers held
 * in FBinds, sets prefetch, and executes. For a SELECT it then describes the columns and defines
 * one output buffer or LOB locator per column in FDefines. DoFetch then pulls one row at a time
 * into those buffers and converts each column to a TDbValue. DoExecuteGroup binds whole columns of
 * values as arrays and runs them inside a savepoint. The client keeps pointers into FBinds,
 * FArrayBinds and FDefines, so they must not move or be freed while the statement may still use
 * them.
 */
#include "access/oracle/OracleQuery.h"

#include "access/DbErrors.h"
#include "access/oracle/OracleConnection.h"
#include "access/oracle/OracleTypes.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace quillmar {

using namespace oci;

namespace {

// Rows the client fetches ahead in one round trip.
constexpr ub4 PrefetchRows = 50;

// Field type is tested before the value's content: an ftBlob parameter holding bytes binds as
// SQLT_LBI, not SQLT_BIN. Any value that matches no branch binds as UTF-8 text.
ub2 BindType(const TDbValue& value)
{
    const TFieldType type = value.DataType();
    if (type == TFieldType::ftBlob || type == TFieldType::ftGraphic || type == TFieldType::ftOraBlob)
        return SQLT_LBI;
    if (type == TFieldType::ftBytes || type == TFieldType::ftVarBytes || value.HoldsBytes())
        return SQLT_BIN;
    if (IsTextLobType(type))
        return SQLT_LNG;
    if (value.HoldsInteger() || value.HoldsBoolean())
        return SQLT_INT;
    if (value.HoldsFloat())
        return SQLT_FLT;
    if (value.HoldsDateTime())
        return SQLT_DAT;
    return SQLT_CHR;
}

QByteArray BindData(const TDbValue& value, ub2 externalType)
{
    // A NULL still gets a one-byte buffer, so the bind has a non-empty address; the -1 indicator
    // set by the caller makes the server ignore the content.
    if (value.IsNull())
        return QByteArray(1, '\0');
    switch (externalType) {
    case SQLT_INT: {
        // 8 bytes in host byte order, matching the SQLT_INT size that is bound.
        const qint64 number = value.AsInteger();
        return QByteArray(reinterpret_cast<const char*>(&number), sizeof number);
    }
    case SQLT_FLT: {
        const double number = value.AsFloat();
        return QByteArray(reinterpret_cast<const char*>(&number), sizeof number);
    }
    case SQLT_DAT:
        return OracleDateBytes(value.AsDateTime());
    // Binary values are passed through unchanged; every other type falls through to UTF-8 text.
    case SQLT_BIN: case SQLT_LBI:
        return value.AsBytes();
    default:
        return value.AsString().toUtf8();
    }
}

}  // namespace

// FOra keeps the concrete connection so that OCI handles and Check can be reached without casting.
TOracleQuery::TOracleQuery(TOracleConnection& connection) : TDbQuery(connection), FOra(connection) {}

TOracleQuery::~TOracleQuery()
{
    // Defines, and their LOB locators, are freed before the statement they belong to is released.
    FreeDefines();
    ReleaseStatement();
}

void TOracleQuery::PrepareStatement()
{
    const QByteArray sql = Parsed().Sql.toUtf8();
    Handle* stmt = nullptr;
    FOra.Check(FOra.Api().StmtPrepare2(FOra.Service(), &stmt, FOra.ErrorHandle(),
                                       reinterpret_cast<const OraText*>(sql.constData()),
                                       static_cast<ub4>(sql.size()), nullptr, 0, OCI_NTV_SYNTAX, OCI_DEFAULT));
    FStmt = stmt;
    ub2 type = 0;
    // Read straight after prepare, so DoExecute knows whether to run zero iterations and describe
    // a result.
    FOra.Check(FOra.Api().AttrGet(FStmt, OCI_HTYPE_STMT, &type, nullptr, OCI_ATTR_STMT_TYPE, FOra.ErrorHandle()));
    FIsSelect = type == OCI_STMT_SELECT;
}

void TOracleQuery::ReleaseStatement()
{
    // Released only while connected, because after DoClose the service context is gone. The
    // pointer is cleared either way.
    if (FStmt && FOra.Connected())
        FOra.Api().StmtRelease(FStmt, FOra.ErrorHandle(), nullptr, 0, OCI_DEFAULT);
    FStmt = nullptr;
}

void TOracleQuery::DoPrepare()
{
    PrepareStatement();
}

void TOracleQuery::DoUnprepare()
{
    ReleaseStatement();
}

void TOracleQuery::Bind(const TDbParams& params)
{
    FBinds.clear();
    // Reserved up front: the client keeps pointers into these entries.
    FBinds.reserve(static_cast<size_t>(params.Count()));
    for (int i = 0; i < params.Count(); ++i) {
        const TDbValue& value = params.At(i).Value();
        const ub2 externalType = BindType(value);
        TBind& bind = FBinds.emplace_back();
        bind.Data = BindData(value, externalType);
        bind.Indicator = value.IsNull() ? -1 : 0;
        // A parameter named "id" binds to ":id". The value size is the buffer's byte count, so a
        // NULL binds one byte.
        const QByteArray placeholder = ":" + params.At(i).Name().toUtf8();
        Handle* handle = nullptr;
        FOra.Check(FOra.Api().BindByName(FStmt, &handle, FOra.ErrorHandle(),
                                         reinterpret_cast<const OraText*>(placeholder.constData()),
                                         static_cast<sb4>(placeholder.size()), bind.Data.data(),
                                         static_cast<sb4>(bind.Data.size()), externalType, &bind.Indicator,
                                         nullptr, nullptr, 0, nullptr, OCI_DEFAULT));
    }
}

void TOracleQuery::DoExecute(const TDbParams& params)
{
    // A query that was never prepared is prepared here, and DoCloseResult then releases its
    // statement.
    if (!Prepared())
        PrepareStatement();
    Bind(params);
    // Prefetch is set again before every execute, because the statement may have been prepared
    // elsewhere.
    ub4 prefetch = PrefetchRows;
    FOra.Check(FOra.Api().AttrSet(FStmt, OCI_HTYPE_STMT, &prefetch, 0, OCI_ATTR_PREFETCH_ROWS, FOra.ErrorHandle()));
    // A SELECT runs with zero iterations, so no row is fetched before the defines exist. Any other
    // statement runs once.
    FOra.Check(FOra.Api().StmtExecute(FOra.Service(), FStmt, FOra.ErrorHandle(), FIsSelect ? 0 : 1, 0, nullptr,
                                      nullptr, FOra.ExecuteMode()));
    ub4 rows = 0;
    FOra.Check(FOra.Api().AttrGet(FStmt, OCI_HTYPE_STMT, &rows, nullptr, OCI_ATTR_ROW_COUNT, FOra.ErrorHandle()));
    FRowsAffected = rows;
    // Describe must follow execute, because only then are the statement's columns known.
    if (FIsSelect)
        DescribeAndDefine();
}

// Binds each parameter as an array with one element per row. Every element occupies the same
// width, the longest encoded value, with at least one byte. Example: "ab", NULL, "xyz" gives
// SQLT_CHR with width 3, a 9-byte buffer "ab\0", "\0\0\0", "xyz", indicators 0, -1, 0 and lengths
// 2, 0, 3. Non-null values in one column must share a bind type, so integers mixed with floats
// raise, and LOB types can never be arrays.
void TOracleQuery::BindArrays(const std::vector<TDbRow>& rows)
{
    FArrayBinds.clear();
    const TDbParams& params = Params();
    // Reserved up front: the client keeps pointers into these entries.
    FArrayBinds.reserve(static_cast<size_t>(params.Count()));
    for (int i = 0; i < params.Count(); ++i) {
        const auto column = static_cast<size_t>(i);
        ub2 externalType = 0;
        int width = 1;
        for (const TDbRow& row : rows) {
            const TDbValue& value = row.at(column);
            if (value.IsNull())
                continue;
            const ub2 type = BindType(value);
            if ((externalType != 0 && type != externalType) || type == SQLT_LBI || type == SQLT_LNG)
                throw EDatabaseError(QStringLiteral("The values of %1 cannot be bound as one array")
                                         .arg(params.At(i).Name()));
            externalType = type;
            width = std::max(width, static_cast<int>(BindData(value, type).size()));
        }
        // Lengths are 16-bit, so no element may exceed 65535 bytes.
        if (width > std::numeric_limits<ub2>::max())
            throw EDatabaseError(QStringLiteral("The values of %1 are too long for an array").arg(params.At(i).Name()));
        // A column that holds only NULLs binds as one-byte text.
        if (externalType == 0)
            externalType = SQLT_CHR;
        TArrayBind& bind = FArrayBinds.emplace_back();
        bind.Data = QByteArray(static_cast<qsizetype>(width) * static_cast<qsizetype>(rows.size()), '\0');
        for (size_t r = 0; r < rows.size(); ++r) {
            const TDbValue& value = rows[r].at(column);
            const QByteArray data = BindData(value, externalType);
            std::memcpy(bind.Data.data() + r * static_cast<size_t>(width), data.constData(),
                        static_cast<size_t>(data.size()));
            bind.Indicators.push_back(value.IsNull() ? -1 : 0);
            bind.Lengths.push_back(static_cast<ub2>(value.IsNull() ? 0 : data.size()));
        }
        const QByteArray placeholder = ":" + params.At(i).Name().toUtf8();
        Handle* handle = nullptr;
        FOra.Check(FOra.Api().BindByName(FStmt, &handle, FOra.ErrorHandle(),
                                         reinterpret_cast<const OraText*>(placeholder.constData()),
                                         static_cast<sb4>(placeholder.size()), bind.Data.data(), width, externalType,
                                         bind.Indicators.data(), bind.Lengths.data(), nullptr, 0, nullptr,
                                         OCI_DEFAULT));
    }
}

// Runs a fixed command on a throwaway statement with the connection's execute mode. The statement
// is released before the result is checked, so a failure does not keep it open.
void TOracleQuery::RunCommand(const char* sql)
{
    Handle* stmt = nullptr;
    FOra.Check(FOra.Api().StmtPrepare2(FOra.Service(), &stmt, FOra.ErrorHandle(), reinterpret_cast<const OraText*>(sql),
                                       static_cast<ub4>(std::strlen(sql)), nullptr, 0, OCI_NTV_SYNTAX, OCI_DEFAULT));
    const sword result =
        FOra.Api().StmtExecute(FOra.Service(), stmt, FOra.ErrorHandle(), 1, 0, nullptr, nullptr, FOra.ExecuteMode());
    FOra.Api().StmtRelease(stmt, FOra.ErrorHandle(), nullptr, 0, OCI_DEFAULT);
    FOra.Check(result);
}

// With batch errors the server tries every row and reports the failing
// ones instead of stopping at the first; the savepoint then takes the rows
// it kept back, so that the group is written whole or not at all.
void TOracleQuery::DoExecuteGroup(const std::vector<TDbRow>& rows)
{
    if (!Prepared())
        PrepareStatement();
    BindArrays(rows);
    RunCommand("SAVEPOINT quillmar_group");
    // The number of iterations is the number of rows, so each array element is one execution.
    const sword result = FOra.Api().StmtExecute(FOra.Service(), FStmt, FOra.ErrorHandle(),
                                                static_cast<ub4>(rows.size()), 0, nullptr, nullptr,
                                                FOra.ExecuteMode() | OCI_BATCH_ERRORS);
    // If the attribute cannot be read, failedRows stays 0.
    ub4 failedRows = 0;
    FOra.Api().AttrGet(FStmt, OCI_HTYPE_STMT, &failedRows, nullptr, OCI_ATTR_NUM_DML_ERRORS, FOra.ErrorHandle());
    // The group is accepted only if the execute succeeded and no row was refused.
    if ((result == OCI_SUCCESS || result == OCI_SUCCESS_WITH_INFO) && failedRows == 0)
        return;
    // Rolls back to the savepoint, then raises the client's message if the execute itself failed.
    // Otherwise it raises a count message, for example "2 rows of the group were refused".
    RunCommand("ROLLBACK TO SAVEPOINT quillmar_group");
    FOra.Check(result);
    throw EDatabaseError(QStringLiteral("%1 rows of the group were refused").arg(failedRows));
}

void TOracleQuery::DescribeAndDefine()
{
    const TOciApi& api = FOra.Api();
    Handle* error = FOra.ErrorHandle();
    ub4 count = 0;
    // Columns are numbered from 1. Defines and fields from any earlier result are dropped before
    // new ones are built.
    FOra.Check(api.AttrGet(FStmt, OCI_HTYPE_STMT, &count, nullptr, OCI_ATTR_PARAM_COUNT, error));
    FreeDefines();
    FFields.clear();
    FDefines.reserve(count);
    for (ub4 position = 1; position <= count; ++position) {
        Handle* param = nullptr;
        FOra.Check(api.ParamGet(FStmt, OCI_HTYPE_STMT, error, &param, position));
        TOracleColumnInfo info;
        OraText* name = nullptr;
        ub4 nameLength = 0;
        ub1 form = 0;
        // These attribute reads are not checked, so any attribute that cannot be read keeps the
        // value the field started with.
        api.AttrGet(param, OCI_DTYPE_PARAM, &info.ColumnType, nullptr, OCI_ATTR_DATA_TYPE, error);
        api.AttrGet(param, OCI_DTYPE_PARAM, &name, &nameLength, OCI_ATTR_NAME, error);
        api.AttrGet(param, OCI_DTYPE_PARAM, &info.DataSize, nullptr, OCI_ATTR_DATA_SIZE, error);
        api.AttrGet(param, OCI_DTYPE_PARAM, &info.CharSize, nullptr, OCI_ATTR_CHAR_SIZE, error);
        api.AttrGet(param, OCI_DTYPE_PARAM, &info.Precision, nullptr, OCI_ATTR_PRECISION, error);
        api.AttrGet(param, OCI_DTYPE_PARAM, &info.Scale, nullptr, OCI_ATTR_SCALE, error);
        api.AttrGet(param, OCI_DTYPE_PARAM, &form, nullptr, OCI_ATTR_CHARSET_FORM, error);
        info.National = form == SQLCS_NCHAR;
        // The name points into the descriptor's storage, so it is copied before DescriptorFree.
        const QString fieldName = QString::fromUtf8(reinterpret_cast<const char*>(name), static_cast<qsizetype>(nameLength));
        api.DescriptorFree(param, OCI_DTYPE_PARAM);

        auto define = std::make_unique<TDefine>();
        define->Type = OracleFieldType(info);
        define->National = info.National;
        const TOracleDefine shape = OracleDefineFor(info, define->Type);
        define->ExternalType = shape.ExternalType;
        Handle* defineHandle = nullptr;
        // A LOB column is defined as a locator that each fetch refills. Its content is read later
        // by ReadLob, not at fetch time.
        if (shape.ExternalType == SQLT_CLOB || shape.ExternalType == SQLT_BLOB) {
            FOra.Check(api.DescriptorAlloc(FOra.Environment(), &define->Locator, OCI_DTYPE_LOB, 0, nullptr));
            FOra.Check(api.DefineByPos(FStmt, &defineHandle, error, position, &define->Locator,
                                       static_cast<sb4>(sizeof(Handle*)), shape.ExternalType, &define->Indicator,
                                       nullptr, nullptr, OCI_DEFAULT));
        } else {
            // Any other column gets a fixed buffer. Length receives the number of bytes actually
            // fetched, and Indicator receives -1 for NULL.
            define->Buffer.resize(shape.BufferSize);
            FOra.Check(api.DefineByPos(FStmt, &defineHandle, error, position, define->Buffer.data(),
                                       shape.BufferSize, shape.ExternalType, &define->Indicator, &define->Length,
                                       nullptr, OCI_DEFAULT));
        }
        const bool character = info.ColumnType == column::Varchar2 || info.ColumnType == column::Char;
        // Only CHAR and VARCHAR2 columns report a size, counted in characters; every other field
        // gets 0.
        FFields.append({fieldName, define->Type, character ? info.CharSize : 0});
        // Each define lives on the heap, so the buffer, indicator and length addresses handed to
        // the client stay fixed as the vector grows.
        FDefines.push_back(std::move(define));
    }
}

QByteArray TOracleQuery::ReadLob(const TDefine& define) const
{
    const TOciApi& api = FOra.Api();
    oraub8 length = 0;
    FOra.Check(api.LobGetLength2(FOra.Service(), FOra.ErrorHandle(), define.Locator, &length));
    // An empty LOB returns empty data without a read call.
    if (length == 0)
        return {};
    const bool text = define.ExternalType == SQLT_CLOB;
    // A character LOB's length counts characters; UTF-8 needs up to four bytes each.
    QByteArray buffer(static_cast<qsizetype>(text ? length * 4 : length), '\0');
    // A CLOB is read by character count and a BLOB by byte count. The read starts at offset 1,
    // because LOB offsets begin at one. Afterwards bytes holds the number of bytes written, and
    // the buffer is cut to that: 10 characters get a 40-byte buffer, which might shrink to 12
    // bytes.
    oraub8 bytes = text ? 0 : length;
    oraub8 characters = text ? length : 0;
    // A national column is read with SQLCS_NCHAR so that its text is converted from the national
    // character set.
    FOra.Check(api.LobRead2(FOra.Service(), FOra.ErrorHandle(), define.Locator, &bytes, &characters, 1,
                            buffer.data(), static_cast<oraub8>(buffer.size()), OCI_ONE_PIECE, nullptr, nullptr, 0,
                            define.National ? SQLCS_NCHAR : 1));
    buffer.truncate(static_cast<qsizetype>(bytes));
    return buffer;
}

TDbValue TOracleQuery::FetchedValue(const TDefine& define) const
{
    // A NULL value keeps the column's field type.
    if (define.Indicator == -1)
        return TDbValue::Null(define.Type);
    const char* data = define.Buffer.constData();
    switch (define.ExternalType) {
    case SQLT_INT: {
        qint64 number = 0;
        // memcpy avoids relying on the alignment of the byte buffer.
        std::memcpy(&number, data, sizeof number);
        return TDbValue::FromInteger(number, define.Type);
    }
    case SQLT_FLT: {
        double number = 0;
        std::memcpy(&number, data, sizeof number);
        return TDbValue::FromFloat(number, define.Type);
    }
    case SQLT_DAT:
        return TDbValue::FromDateTime(OracleDateFromBytes(reinterpret_cast<const unsigned char*>(data)), define.Type);
    case SQLT_BIN:
        // Binary and text columns use the fetched Length, not the buffer size, so trailing buffer
        // bytes are not included.
        return TDbValue::FromBytes(QByteArray(data, define.Length), define.Type);
    // A LOB column costs extra calls to the client for each row fetched.
    case SQLT_CLOB:
        return TDbValue::FromString(QString::fromUtf8(ReadLob(define)), define.Type);
    case SQLT_BLOB:
        return TDbValue::FromBytes(ReadLob(define), define.Type);
    default:
        return TDbValue::FromString(QString::fromUtf8(data, define.Length), define.Type);
    }
}

bool TOracleQuery::DoFetch(std::vector<TDbValue>& row)
{
    // A statement with no defines, meaning a non-SELECT, has no rows to fetch.
    if (!FStmt || FDefines.empty())
        return false;
    const sword result = FOra.Api().StmtFetch2(FStmt, FOra.ErrorHandle(), 1, OCI_FETCH_NEXT, 0, OCI_DEFAULT);
    // The end of the rows is reported as false; any other failure raises through Check.
    if (result == OCI_NO_DATA)
        return false;
    FOra.Check(result);
    row.clear();
    // Values are appended in column order, matching FFields.
    for (const auto& define : FDefines)
        row.push_back(FetchedValue(*define));
    return true;
}

void TOracleQuery::FreeDefines()
{
    for (const auto& define : FDefines) {
        // Locators are freed only while the environment still exists. The list is cleared in every
        // case.
        if (define->Locator && FOra.Environment())
            FOra.Api().DescriptorFree(define->Locator, OCI_DTYPE_LOB);
    }
    FDefines.clear();
}

void TOracleQuery::DoCloseResult()
{
    FreeDefines();
    FFields.clear();
    FBinds.clear();
    // A prepared statement is kept so that it can run again. One prepared only for this execution
    // is released here.
    if (!Prepared())
        ReleaseStatement();
}

}  // namespace quillmar
