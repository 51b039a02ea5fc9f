/*
 * Binds each record's texts to the parameters of a prepared write statement by column field type,
 * and runs the statement once per row, committing in batches. Prepare builds the statement, opens
 * the first transaction and caches each column's parameter, field type and NULL marker, so
 * SetValue and WriteRow depend on it having run. Failures split two ways: EDbRunFailure rolls back
 * and ends the run, while any other error rejects only the row, with the statement text and the
 * server's message. Finish commits pending rows or rolls back; Discard only rolls back.
 */
#include "dbwrite/OneByOneExecutor.h"

#include "access/DbConnection.h"
#include "access/DbErrors.h"
#include "access/DbQuery.h"
#include "dbwrite/DBTableStruct.h"
#include "dbwrite/PlainDecimal.h"
#include "dbwrite/SqlCreator.h"
#include "dialect/DBHelper.h"
#include "dialect/DBHelperRegistry.h"
#include "foundation/Logger.h"
#include "foundation/StringUtil.h"
#include "values/ColumnNumberReader.h"
#include "values/ConvertError.h"
#include "values/SystemLocale.h"

#include <QStringEncoder>

namespace quillmar {

namespace {

const QString LINE_BREAK = QStringLiteral("\r\n");
// Rows with an index up to this value log their date values when they fail.
constexpr int MAX_ROW_LOGGING_DATES = 20;

bool IsIntegerClass(TFieldType type)
{
    switch (type) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftWord: case TFieldType::ftAutoInc:
        return true;
    default:
        return false;
    }
}

bool IsFloatClass(TFieldType type)
{
    switch (type) {
    // ftLargeint counts as a float here, so large integers take BindFloat's path, which sends more
    // than 15 digits as text.
    case TFieldType::ftFloat: case TFieldType::ftCurrency: case TFieldType::ftBCD: case TFieldType::ftLargeint:
        return true;
    default:
        return false;
    }
}

bool IsNotApplicable(const QString& text)
{
    return text.compare(QLatin1String("N/A"), Qt::CaseInsensitive) == 0;
}

// Texts that leave a number column empty.
bool IsNullNumberWord(const QString& trimmed)
{
    // Example: " -- " trims to "--" and binds NULL; "0" does not.
    return trimmed.isEmpty() || trimmed == QLatin1String("-") || trimmed == QLatin1String("--")
           || IsNotApplicable(trimmed);
}

// "(15)" and "Total (15) items" stand for 15.
QString WithoutParentheses(const QString& trimmed)
{
    if (!trimmed.contains(QLatin1Char('(')))
        return trimmed;
    return TextBetween(trimmed, QStringLiteral("("), QStringLiteral(")"));
}

bool ReadFlag(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Only "true" and non-zero integers count; "yes" and "1.0" read as false.
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool isNumber = false;
    const long long number = trimmed.toLongLong(&isNumber);
    return isNumber && number != 0;
}

bool ReadBoolean(const QString& text)
{
    static const QStringList trueWords = {QStringLiteral("true"), QStringLiteral("t"), QStringLiteral("yes"),
                                          QStringLiteral("y"), QStringLiteral("on")};
    const QString trimmed = text.trimmed();
    // Example: "Y" and "2.5" read as true, while "no" and "0" read as false.
    if (trueWords.contains(trimmed, Qt::CaseInsensitive))
        return true;
    bool isNumber = false;
    const double number = trimmed.toDouble(&isNumber);
    return isNumber && number != 0;
}

// A number as JSON writes it, without an exponent. Every step of the
// general reading below gives such a text back unchanged.
bool IsJsonDecimal(const QString& text, bool& hasPoint)
{
    if (!TColumnNumberReader::IsJsonNumber(text))
        return false;
    hasPoint = false;
    for (const QChar c : text) {
        // An exponent sends the text to the general reading even when it is a valid JSON number;
        // hasPoint lets callers tell "3.5" from "35".
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            return false;
        hasPoint = hasPoint || c == QLatin1Char('.');
    }
    return true;
}

int DigitCount(const QString& text)
{
    int count = 0;
    // Only digit characters count, so signs, separators and the point do not: "-1,234.5" gives 5.
    for (const QChar c : text)
        count += c.isDigit() ? 1 : 0;
    return count;
}

}  // namespace

TOneByOneExecutor::TOneByOneExecutor() = default;
TOneByOneExecutor::~TOneByOneExecutor() = default;

void TOneByOneExecutor::SetDataSet(TDbQuery& query)
{
    TDBWriteExecutor::SetDataSet(query);
    // The dialect follows the connection's provider, so a query on another connection gets that
    // provider's commit and prepare rules.
    Helper = CreateDBHelper(query.Connection().ProviderName());
}

bool TOneByOneExecutor::UsesTransactions() const
{
    return Helper->UsesTransactions();
}

bool TOneByOneExecutor::PreparesOnce() const
{
    // Statements with large-object columns are prepared once only when the dialect allows it;
    // otherwise Prepare and Finish skip the explicit prepare and unprepare.
    return !Creator->HasLobColumns() || Helper->PreparesLobStatementsOnce();
}

void TOneByOneExecutor::Prepare()
{
    TDbConnection& connection = DataSet->Connection();
    DebugText.clear();
    CommitEvery = Helper->CommitInterval();
    // UseUnicode decides whether plain text and Oracle CLOB values bind as wide strings.
    UseUnicode = ReadFlag(connection.Params().SpecificOptions.Value(QStringLiteral("UseUnicode")));
    // With a point as the system separator, JSON decimals such as "2.5" can be read directly in
    // BindFloat.
    DecimalPointSystem = TSystemLocale::Current().DecimalSeparator() == QLatin1Char('.');

    // A transaction left open by an earlier run is rolled back, so its changes don't land in this
    // run's first commit.
    if (UsesTransactions() && connection.InTransaction())
        connection.Rollback();
    // Unpreparing first lets the new SQL replace a statement prepared earlier on the same query.
    if (DataSet->Prepared())
        DataSet->Unprepare();
    DataSet->SetSQL(Creator->BuildWriteStatement());

    try {
        if (PreparesOnce())
            DataSet->Prepare();
        if (UsesTransactions())
            connection.StartTransaction();
        Pending = 0;
        Params.clear();
        ColumnTypes.clear();
        NullMarkers.clear();
        // The caches are indexed like FieldNames, the same index SetValue receives as columnIndex.
        for (int i = 0; i < FieldNames.size(); ++i) {
            Params.push_back(&DataSet->ParamByName(Creator->ParamName(i)));
            ColumnTypes.push_back(Creator->FieldType(i));
            NullMarkers.push_back(Creator->NullMarker(FieldNames.at(i)));
        }
    } catch (const EDbStatementError& e) {
        // Statement errors report the server's message; either way the SQL text comes first so the
        // failing statement can be seen.
        throw EDatabaseError(DataSet->SQL() + LINE_BREAK + e.ServerMessage());
    } catch (const Exception& e) {
        throw EDatabaseError(DataSet->SQL() + LINE_BREAK + e.Message());
    }
}

void TOneByOneExecutor::Finish()
{
    // Pending rows mean an open transaction holding writes; with none, any transaction still open
    // is rolled back.
    if (Pending > 0)
        CommitPending();
    else
        RollbackOpen();
    if (PreparesOnce())
        DataSet->Unprepare();
    DebugText.clear();
}

void TOneByOneExecutor::Discard()
{
    RollbackOpen();
    if (PreparesOnce())
        DataSet->Unprepare();
    DebugText.clear();
}

void TOneByOneExecutor::RollbackOpen()
{
    try {
        if (UsesTransactions() && DataSet->Connection().InTransaction())
            DataSet->Connection().Rollback();
    } catch (const Exception& e) {
        // A lost connection takes its transaction with it.
        TLog::Global().Debug(QStringLiteral("TOneByOneExecutor.RollbackOpen: ") + e.Message());
    }
}

// A commit that fails leaves no way to know which rows would have been
// kept: the whole batch is given up, and the run with it.
void TOneByOneExecutor::CommitPending()
{
    // The transaction may hold the clearing for Replace, which waits for rows.
    if (!UsesTransactions() || Pending == 0)
        return;
    // A failed commit raises from Abandon, so Pending is reset only after a commit succeeds.
    try {
        DataSet->Connection().Commit();
    } catch (const Exception& e) {
        Abandon(QStringLiteral("The commit of the written records failed: ") + e.Message());
    }
    Pending = 0;
}

// The next batch's transaction begins with its first row, so that a failure
// to begin it concerns that row, not the batch committed before.
void TOneByOneExecutor::BeginBatch()
{
    // Being already in a transaction means the batch is still filling; only the first row after a
    // commit starts a new one.
    if (!UsesTransactions() || DataSet->Connection().InTransaction())
        return;
    try {
        DataSet->Connection().StartTransaction();
    } catch (const Exception& e) {
        throw EDbRunFailure(QStringLiteral("A new transaction cannot be started: ") + e.Message());
    }
}

void TOneByOneExecutor::Abandon(const QString& message)
{
    // The row's dates are cleared so that they are not logged with a later row.
    DebugText.clear();
    RollbackOpen();
    throw EDbRunFailure(message);
}

void TOneByOneExecutor::WriteRow(int row)
{
    RowIndex = row;
    BeginBatch();
    try {
        DataSet->Execute();
    } catch (const EDbRunFailure& e) {
        Abandon(e.Message());
    } catch (const Exception& e) {
        const QString message = RejectedRowMessage(e, row, DebugText);
        DebugText.clear();
        throw EDatabaseError(message);
    }
    DebugText.clear();
    if (!UsesTransactions())
        return;
    ++Pending;
    // The interval counts row indexes, not rows written: with CommitEvery 100, commits follow rows
    // 99, 199 and so on, however many rows were rejected.
    if ((row + 1) % CommitEvery == 0)
        CommitPending();
}

QString TOneByOneExecutor::RejectedRowMessage(const Exception& error, int row, const QString& dates) const
{
    // Dates are logged only for the first rows, as BindDate collects them only for those rows.
    if (row <= MAX_ROW_LOGGING_DATES && !dates.isEmpty())
        TLog::Global().Error(QStringLiteral("In TUniDBWriter.Write, All Date: ") + dates);
    const auto* statementError = dynamic_cast<const EDbStatementError*>(&error);
    return DataSet->SQL() + LINE_BREAK + (statementError ? statementError->ServerMessage() : error.Message());
}

void TOneByOneExecutor::CountWritten(int rows)
{
    if (!UsesTransactions())
        return;
    Pending += rows;
    // Example: with CommitEvery 100 and 95 pending, a group of 10 makes 105 and commits all of
    // them.
    if (Pending >= CommitEvery)
        CommitPending();
}

void TOneByOneExecutor::SetValue(int row, int columnIndex, const QString& text)
{
    try {
        BindValue(row, columnIndex, text);
    } catch (const Exception& e) {
        // The column name is added so the conversion error names the field; std::out_of_range
        // comes from the at() lookups when an index lies past the caches.
        throw EConvertError(QStringLiteral("TOneByOneExecutor.SetValue ") + FieldNames.value(columnIndex) + LINE_BREAK
                            + e.Message());
    } catch (const std::out_of_range&) {
        throw EConvertError(QStringLiteral("TOneByOneExecutor.SetValue ") + FieldNames.value(columnIndex) + LINE_BREAK
                            + QStringLiteral("Column index %1 out of range").arg(columnIndex));
    }
}

bool TOneByOneExecutor::IsNullText(int columnIndex, const QString& text) const
{
    // These two spellings mean NULL for every column and are matched with case; the column's own
    // marker is compared without case.
    if (text == QLatin1String("null") || text == QLatin1String("(null)"))
        return true;
    const std::optional<QString>& marker = NullMarkers.at(static_cast<size_t>(columnIndex));
    return marker && text.compare(*marker, Qt::CaseInsensitive) == 0;
}

void TOneByOneExecutor::BindValue(int row, int columnIndex, const QString& text)
{
    const auto index = static_cast<size_t>(columnIndex);
    TDbParam& param = *Params.at(index);
    const TFieldType type = ColumnTypes.at(index);
    param.Clear();
    // The NULL check comes first, so a marker text is never parsed as a number or a date.
    if (IsNullText(columnIndex, text)) {
        param.SetValue(TDbValue::Null(type));
        return;
    }
    // Order matters: large objects first, then integers, booleans, floats and dates; anything else
    // binds as text, wide when the connection asks for Unicode. Booleans bind NULL for empty or
    // "N/A" text.
    if (IsTextLobType(type) || IsByteLobType(type))
        BindLargeObject(param, type, text);
    else if (IsIntegerClass(type))
        BindInteger(param, columnIndex, type, text);
    else if (type == TFieldType::ftBoolean)
        param.SetValue(text.isEmpty() || IsNotApplicable(text) ? TDbValue::Null(type)
                                                                : TDbValue::FromBoolean(ReadBoolean(text)));
    else if (IsFloatClass(type))
        BindFloat(param, columnIndex, type, text);
    else if (IsDateTimeType(type))
        BindDate(param, row, columnIndex, type, text);
    else
        param.SetValue(TDbValue::FromString(text, UseUnicode ? TFieldType::ftWideString : TFieldType::ftString));
}

void TOneByOneExecutor::BindLargeObject(TDbParam& param, TFieldType type, const QString& text) const
{
    // Only Oracle CLOBs switch to a wide memo under UseUnicode; other text large objects keep
    // their own type.
    if (IsTextLobType(type)) {
        // Text large objects keep their characters whatever the code page.
        const bool wide = UseUnicode && type == TFieldType::ftOraClob;
        param.SetValue(TDbValue::FromString(text, wide ? TFieldType::ftWideMemo : type));
    } else if (type == TFieldType::ftVarBytes) {
        // ftVarBytes binds the text as it is; other byte types bind the text's bytes in the system
        // code page.
        param.SetValue(TDbValue::FromString(text));
    } else {
        QStringEncoder encoder(QStringConverter::System);
        const QByteArray bytes = encoder.encode(text);
        param.SetValue(TDbValue::FromBytes(bytes, type));
    }
}

void TOneByOneExecutor::BindInteger(TDbParam& param, int columnIndex, TFieldType type, const QString& text)
{
    bool hasPoint = false;
    // Plain JSON integers such as "42" skip trimming and the null-word checks, since they cannot
    // be a null word.
    if (IsJsonDecimal(text, hasPoint) && !hasPoint) {
        BindIntegerText(param, type, text);
        return;
    }
    const QString trimmed = text.trimmed();
    if (IsNullNumberWord(trimmed)) {
        param.SetValue(TDbValue::Null(type));
        return;
    }
    BindIntegerText(param, type, IntegerText(columnIndex, WithoutParentheses(trimmed)));
}

void TOneByOneExecutor::BindIntegerText(TDbParam& param, TFieldType type, const QString& number)
{
    // Longer numbers may not fit the integer the client binds; the server
    // converts the text exactly.
    if (number.size() > 9) {
        param.SetValue(TDbValue::FromString(number));
        return;
    }
    bool isInteger = false;
    // Nine characters fit a 32-bit integer even with a sign: "-99999999" and "999999999" both bind
    // as integers, while "1234567890" goes as text.
    const qint64 value = number.toLongLong(&isInteger);
    if (!isInteger)
        throw EConvertError::InvalidInteger(number);
    param.SetValue(TDbValue::FromInteger(value, type));
}

QString TOneByOneExecutor::IntegerText(int columnIndex, const QString& text)
{
    const bool fractionOrExponent =
        text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('e'), Qt::CaseInsensitive);
    // Texts without a point or exponent, or that are not JSON numbers, such as "1,5" or "$3", go
    // to the creator's ParseNumber for the column.
    if (!fractionOrExponent || !TColumnNumberReader::IsJsonNumber(text))
        return Creator->ParseNumber(columnIndex, text, QStringLiteral("DB"));
    // A number such as 1E3 or 7.0 is the whole number it stands for; one
    // with a fraction is no value for an integer column.
    const std::optional<QString> whole = TColumnNumberReader::WholeNumberText(text);
    if (!whole)
        throw EConvertError(
            QStringLiteral("'%1' is not a whole number, and the column takes whole numbers only").arg(text));
    return *whole;
}

void TOneByOneExecutor::BindFloat(TDbParam& param, int columnIndex, TFieldType type, const QString& text)
{
    bool hasPoint = false;
    // Integers always take the direct path; JSON decimals with a point take it only where the
    // system separator is a point, and otherwise go through ParseNumber like any other text.
    if (IsJsonDecimal(text, hasPoint) && (!hasPoint || DecimalPointSystem)) {
        if (const std::optional<double> decimal = ReadPlainDecimal(text)) {
            param.SetValue(TDbValue::FromFloat(*decimal, type));
            return;
        }
    }
    const QString trimmed = text.trimmed();
    if (IsNullNumberWord(trimmed)) {
        param.SetValue(TDbValue::Null(type));
        return;
    }
    const QString number = Creator->ParseNumber(columnIndex, WithoutParentheses(trimmed), QStringLiteral("DB"));
    QString plain = number;
    plain.replace(TSystemLocale::Current().DecimalSeparator(), QLatin1Char('.'));
    // Most numbers are plain decimals: read directly, they give the same
    // double as the general conversion.
    if (const std::optional<double> decimal = ReadPlainDecimal(plain)) {
        param.SetValue(TDbValue::FromFloat(*decimal, type));
        return;
    }
    bool isNumber = false;
    const double value = plain.toDouble(&isNumber);
    if (!isNumber)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(number));
    // A double holds 15 significant digits; longer numbers (large integers,
    // wide decimals) go as text so that the server keeps every digit.
    if (DigitCount(plain) > 15)
        param.SetValue(TDbValue::FromString(plain));
    else
        param.SetValue(TDbValue::FromFloat(value, type));
}

void TOneByOneExecutor::BindDate(TDbParam& param, int row, int columnIndex, TFieldType type, const QString& text)
{
    const QString trimmed = text.trimmed();
    // Only the first rows' failures log their dates.
    if (row <= MAX_ROW_LOGGING_DATES)
        DebugText += FieldNames.at(columnIndex) + QStringLiteral("=>\"") + trimmed + QStringLiteral("\"    ");
    // Dates are logged before the empty check, so a failing row's log also shows the columns that
    // were given empty dates.
    if (TSqlCreator::IsEmptyDate(trimmed))
        param.SetValue(TDbValue::Null(type));
    else
        param.SetValue(TDbValue::FromString(Creator->DateValue(columnIndex, trimmed)));
}

}  // namespace quillmar
