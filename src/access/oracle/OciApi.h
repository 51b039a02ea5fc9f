/*
 * Declares the part of the Oracle Call Interface that the Oracle driver calls: fixed-width integer
 * aliases, return codes, mode flags, handle and attribute codes, bind and define data type codes,
 * and a pointer type for each called function. None of these functions is linked in. TOciApi holds
 * one pointer per function, and TOciLibrary fills them by name from the loaded client library. The
 * connection and query classes reach OCI only through that struct. Handles are untyped void
 * pointers, so each call must pass the matching handle type code alongside the handle.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// The part of the Oracle Call Interface Quillmar calls, declared from
// Oracle's public OCI documentation. Nothing here is needed to build: the
// functions are looked up in the client library at run time.
namespace quillmar::oci {

using sword = int;
using ub1 = std::uint8_t;
using sb1 = std::int8_t;
using ub2 = std::uint16_t;
using sb2 = std::int16_t;
using ub4 = std::uint32_t;
using sb4 = std::int32_t;
using oraub8 = std::uint64_t;
using OraText = unsigned char;

// Every handle and descriptor is opaque to the caller.
using Handle = void;

// Return codes.
constexpr sword OCI_SUCCESS = 0;
// Check treats this the same as OCI_SUCCESS: the call worked, and extra diagnostics may be waiting
// in the error handle.
constexpr sword OCI_SUCCESS_WITH_INFO = 1;
// StmtFetch2 returns this after the last row, and DoFetch turns it into false instead of an error.
constexpr sword OCI_NO_DATA = 100;
constexpr sword OCI_ERROR = -1;
// Check raises a generic message for this code without calling ErrorGet, because there is no
// usable handle to read a message from.
constexpr sword OCI_INVALID_HANDLE = -2;

// Modes and flags.
constexpr ub4 OCI_DEFAULT = 0;
// Passed to EnvNlsCreate so the environment may be used from more than one thread.
constexpr ub4 OCI_THREADED = 1;
// Logs on with the user name and password that were set as session attributes before SessionBegin.
constexpr ub4 OCI_CRED_RDBMS = 1;
// Chosen by the ConnectMode option, as is OCI_SYSOPER below; any other value logs on with
// OCI_DEFAULT.
constexpr ub4 OCI_SYSDBA = 2;
constexpr ub4 OCI_SYSOPER = 4;
// Statements and one-off commands are prepared in the server's native syntax.
constexpr ub4 OCI_NTV_SYNTAX = 1;
// ExecuteMode returns this outside a transaction, so each statement commits as soon as it
// succeeds.
constexpr ub4 OCI_COMMIT_ON_SUCCESS = 0x20;
// ORed into the mode of a group execution, so every row is tried and refused rows are counted in
// OCI_ATTR_NUM_DML_ERRORS.
constexpr ub4 OCI_BATCH_ERRORS = 0x80;
constexpr ub2 OCI_FETCH_NEXT = 2;
// Each LOB value is read in a single LobRead2 call, with a buffer sized for the whole value.
constexpr ub1 OCI_ONE_PIECE = 0;
// Compared with the statement type read after prepare; a SELECT is executed with zero iterations
// and then described.
constexpr ub2 OCI_STMT_SELECT = 1;
// The charset form of national columns; it is read during describe and passed back when their LOBs
// are read.
constexpr ub1 SQLCS_NCHAR = 2;
// Given as both the database and the national character set, so all text passes through OCI as
// UTF-8.
constexpr ub2 AL32UTF8_ID = 873;

// Handle and descriptor types.
constexpr ub4 OCI_HTYPE_ENV = 1;
// A connection has one error handle, and it receives the diagnostics that Check reads.
constexpr ub4 OCI_HTYPE_ERROR = 2;
constexpr ub4 OCI_HTYPE_SVCCTX = 3;
constexpr ub4 OCI_HTYPE_STMT = 4;
constexpr ub4 OCI_HTYPE_SERVER = 8;
constexpr ub4 OCI_HTYPE_SESSION = 9;
// One LOB locator is allocated for each LOB column of a result and is freed along with the other
// defines.
constexpr ub4 OCI_DTYPE_LOB = 50;
// Column descriptors returned by ParamGet during describe; each one is freed as soon as its
// attributes are read.
constexpr ub4 OCI_DTYPE_PARAM = 53;

// Attributes.
constexpr ub4 OCI_ATTR_DATA_SIZE = 1;
constexpr ub4 OCI_ATTR_DATA_TYPE = 2;
constexpr ub4 OCI_ATTR_NAME = 4;
constexpr ub4 OCI_ATTR_PRECISION = 5;
constexpr ub4 OCI_ATTR_SCALE = 6;
// An attribute code is read together with the handle type passed beside it, so this shares its
// number with OCI_ATTR_SCALE without a clash.
constexpr ub4 OCI_ATTR_SERVER = 6;
constexpr ub4 OCI_ATTR_SESSION = 7;
// The number of rows touched by the last execute; it is copied into FRowsAffected.
constexpr ub4 OCI_ATTR_ROW_COUNT = 9;
// Set to PrefetchRows before every execute, so that single-row fetches can be served from rows the
// client already holds.
constexpr ub4 OCI_ATTR_PREFETCH_ROWS = 11;
constexpr ub4 OCI_ATTR_PARAM_COUNT = 18;
constexpr ub4 OCI_ATTR_USERNAME = 22;
constexpr ub4 OCI_ATTR_PASSWORD = 23;
constexpr ub4 OCI_ATTR_STMT_TYPE = 24;
constexpr ub4 OCI_ATTR_CHARSET_FORM = 32;
// After a batch-errors execution, holds how many rows were refused.
constexpr ub4 OCI_ATTR_NUM_DML_ERRORS = 73;
// Column width in characters; it becomes the field size of CHAR and VARCHAR2 columns.
constexpr ub4 OCI_ATTR_CHAR_SIZE = 286;

// External data types used for binding and defining.
constexpr ub2 SQLT_CHR = 1;
// Bound and defined as an 8-byte qint64 in host byte order.
constexpr ub2 SQLT_INT = 3;
// Bound and defined as an 8-byte double.
constexpr ub2 SQLT_FLT = 4;
constexpr ub2 SQLT_STR = 5;
// Used to bind values whose field type is a text LOB.
constexpr ub2 SQLT_LNG = 8;
// Values are converted to and from this form by OracleDateBytes and OracleDateFromBytes.
constexpr ub2 SQLT_DAT = 12;
constexpr ub2 SQLT_BIN = 23;
// Used to bind values whose field type is a binary LOB.
constexpr ub2 SQLT_LBI = 24;
// CLOB and BLOB columns are defined as locators rather than buffers; ReadLob fetches their
// content, and CLOB content arrives as UTF-8.
constexpr ub2 SQLT_CLOB = 112;
constexpr ub2 SQLT_BLOB = 113;

// Internal (column) data types as a describe reports them.
namespace column {
// Codes read from OCI_ATTR_DATA_TYPE during describe. Of these, only Varchar2 and Char give their
// character size as the field size.
constexpr ub2 Varchar2 = 1, Number = 2, Long = 8, Rowid = 11, Date = 12, Raw = 23, LongRaw = 24, Char = 96,
              BinaryFloat = 100, BinaryDouble = 101, Clob = 112, Blob = 113, Bfile = 114, Timestamp = 180,
              TimestampTz = 181, IntervalYM = 182, IntervalDS = 183, URowid = 208, TimestampLtz = 231;
}

// Function signatures.
using OCIEnvNlsCreate_t = sword (*)(Handle** envhpp, ub4 mode, void* ctxp, void* malocfp, void* ralocfp,
                                    void* mfreefp, std::size_t xtramemsz, void** usrmempp, ub2 charset,
                                    ub2 ncharset);
using OCIHandleAlloc_t = sword (*)(const Handle* parenth, Handle** hndlpp, ub4 type, std::size_t xtramem_sz,
                                   void** usrmempp);
using OCIHandleFree_t = sword (*)(Handle* hndlp, ub4 type);
using OCIDescriptorAlloc_t = sword (*)(const Handle* parenth, Handle** descpp, ub4 type, std::size_t xtramem_sz,
                                       void** usrmempp);
using OCIDescriptorFree_t = sword (*)(Handle* descp, ub4 type);
using OCIErrorGet_t = sword (*)(Handle* hndlp, ub4 recordno, OraText* sqlstate, sb4* errcodep, OraText* bufp,
                                ub4 bufsiz, ub4 type);
using OCIAttrSet_t = sword (*)(Handle* trgthndlp, ub4 trghndltyp, void* attributep, ub4 size, ub4 attrtype,
                               Handle* errhp);
using OCIAttrGet_t = sword (*)(const Handle* trgthndlp, ub4 trghndltyp, void* attributep, ub4* sizep,
                               ub4 attrtype, Handle* errhp);
using OCIServerAttach_t = sword (*)(Handle* srvhp, Handle* errhp, const OraText* dblink, sb4 dblink_len, ub4 mode);
using OCIServerDetach_t = sword (*)(Handle* srvhp, Handle* errhp, ub4 mode);
using OCISessionBegin_t = sword (*)(Handle* svchp, Handle* errhp, Handle* usrhp, ub4 credt, ub4 mode);
using OCISessionEnd_t = sword (*)(Handle* svchp, Handle* errhp, Handle* usrhp, ub4 mode);
using OCIServerVersion_t = sword (*)(Handle* hndlp, Handle* errhp, OraText* bufp, ub4 bufsz, ub1 hndltype);
using OCIStmtPrepare2_t = sword (*)(Handle* svchp, Handle** stmtp, Handle* errhp, const OraText* stmt,
                                    ub4 stmt_len, const OraText* key, ub4 keylen, ub4 language, ub4 mode);
using OCIStmtRelease_t = sword (*)(Handle* stmtp, Handle* errhp, const OraText* key, ub4 keylen, ub4 mode);
using OCIBindByName_t = sword (*)(Handle* stmtp, Handle** bindpp, Handle* errhp, const OraText* placeholder,
                                  sb4 placeh_len, void* valuep, sb4 value_sz, ub2 dty, void* indp, ub2* alenp,
                                  ub2* rcodep, ub4 maxarr_len, ub4* curelep, ub4 mode);
using OCIStmtExecute_t = sword (*)(Handle* svchp, Handle* stmtp, Handle* errhp, ub4 iters, ub4 rowoff,
                                   const Handle* snap_in, Handle* snap_out, ub4 mode);
using OCIParamGet_t = sword (*)(const Handle* hndlp, ub4 htype, Handle* errhp, Handle** parmdpp, ub4 pos);
using OCIDefineByPos_t = sword (*)(Handle* stmtp, Handle** defnpp, Handle* errhp, ub4 position, void* valuep,
                                   sb4 value_sz, ub2 dty, void* indp, ub2* rlenp, ub2* rcodep, ub4 mode);
using OCIStmtFetch2_t = sword (*)(Handle* stmthp, Handle* errhp, ub4 nrows, ub2 orientation, sb4 fetchOffset,
                                  ub4 mode);
using OCITransCommit_t = sword (*)(Handle* svchp, Handle* errhp, ub4 flags);
using OCITransRollback_t = sword (*)(Handle* svchp, Handle* errhp, ub4 flags);
using OCILobGetLength2_t = sword (*)(Handle* svchp, Handle* errhp, Handle* locp, oraub8* lenp);
using OCILobRead2_t = sword (*)(Handle* svchp, Handle* errhp, Handle* locp, oraub8* byte_amtp, oraub8* char_amtp,
                                oraub8 offset, void* bufp, oraub8 bufl, ub1 piece, void* ctxp, void* cbfp,
                                ub2 csid, ub1 csfrm);

// The resolved entry points of one loaded client library.
struct TOciApi {
    // Each member stays null until ResolveAll fills it. TOciLibrary hands out a TOciApi only after
    // all 24 members have resolved.
    OCIEnvNlsCreate_t EnvNlsCreate = nullptr;
    OCIHandleAlloc_t HandleAlloc = nullptr;
    OCIHandleFree_t HandleFree = nullptr;
    OCIDescriptorAlloc_t DescriptorAlloc = nullptr;
    OCIDescriptorFree_t DescriptorFree = nullptr;
    OCIErrorGet_t ErrorGet = nullptr;
    OCIAttrSet_t AttrSet = nullptr;
    OCIAttrGet_t AttrGet = nullptr;
    OCIServerAttach_t ServerAttach = nullptr;
    OCIServerDetach_t ServerDetach = nullptr;
    OCISessionBegin_t SessionBegin = nullptr;
    OCISessionEnd_t SessionEnd = nullptr;
    OCIServerVersion_t ServerVersion = nullptr;
    OCIStmtPrepare2_t StmtPrepare2 = nullptr;
    OCIStmtRelease_t StmtRelease = nullptr;
    OCIBindByName_t BindByName = nullptr;
    OCIStmtExecute_t StmtExecute = nullptr;
    OCIParamGet_t ParamGet = nullptr;
    OCIDefineByPos_t DefineByPos = nullptr;
    OCIStmtFetch2_t StmtFetch2 = nullptr;
    OCITransCommit_t TransCommit = nullptr;
    OCITransRollback_t TransRollback = nullptr;
    OCILobGetLength2_t LobGetLength2 = nullptr;
    OCILobRead2_t LobRead2 = nullptr;
};

}  // namespace quillmar::oci
