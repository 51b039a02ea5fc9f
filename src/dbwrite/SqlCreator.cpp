/*
 * Builds the SQL that writes rows into the table handed to SetTableStruct, with the dialect
 * supplying the database-specific parts. Prepare fills the per-column lists: bind variable names,
 * column classes, number readers and value expressions. All of them are indexed by position in
 * Table().ColumnNames(). BuildWriteStatement runs Prepare and then picks INSERT, UPDATE or MERGE
 * by load type, and the other builders read what Prepare left. Every member that goes through
 * Table() raises until a table is set.
 */
#include "dbwrite/SqlCreator.h"

#include "dbwrite/DBTableStruct.h"
#include "dialect/DBHelper.h"
#include "dialect/DBHelperRegistry.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "values/DatePatterns.h"

namespace quillmar {

namespace {

const QString CRLF = QStringLiteral("\r\n");
// The marker that the date parser's SQL expression carries where the bind variable belongs;
// DateExpression puts the bind in its place.
const QLatin1String PARAM_NAME_PLACEHOLDER("ParamName");

// Longest bind variable stem before the "_0" suffix; Oracle allows 30.
constexpr int PARAM_STEM_LENGTH = 28;
// What a colliding name keeps before its "_nnn" counter.
constexpr int PARAM_KEPT_LENGTH = 26;

// Example: column "Order Date/Time" becomes "Order_Date/Time", then "Order_Date" after the slash
// cut, then "p_Order_Date" and finally "p_Order_Date_0". The "p_" prefix and stem together are cut
// to 28 characters before "_0" is added.
QString ParamStem(const QString& column)
{
    QString name = column;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    for (const QChar c : QStringLiteral(".-:\"\\?|`~!@#$%^&*()[]<>'"))
        name.replace(c, QLatin1Char('_'));
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    // Everything from the first slash on is dropped, so "a/b" and "a/c" share one stem and rely on
    // NextParamCandidate to tell them apart.
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        name.truncate(slash);
    // Column names come from outside (JSON members): whatever else would
    // end a bind variable's name (";", ",", "=", blanks of other kinds)
    // becomes "_" too, so the name stays one word of the statement.
    for (QChar& c : name) {
        // QChar::isLetterOrNumber also accepts letters outside ASCII, so those stay in the name.
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    return (QStringLiteral("p_") + name).left(PARAM_STEM_LENGTH) + QStringLiteral("_0");
}

// The next candidate for a taken name: its first 26 characters and a
// counter one past the one it already carries at that place.
QString NextParamCandidate(const QString& name)
{
    // A name of 26 characters or fewer is kept whole and gets "_001", so "p_A_0" becomes
    // "p_A_0_001". A longer name keeps its first 26 characters. If the character at position 26 is
    // "_", the digits after it are read and raised by one, so "..._001" becomes "..._002".
    int counter = 1;
    if (name.size() > PARAM_KEPT_LENGTH && name[PARAM_KEPT_LENGTH] == QLatin1Char('_'))
        counter = name.mid(PARAM_KEPT_LENGTH + 1).toInt() + 1;
    return name.left(PARAM_KEPT_LENGTH) + QLatin1Char('_') + QStringLiteral("%1").arg(counter, 3, 10, QLatin1Char('0'));
}

bool IsAutoDetect(const QString& text)
{
    return text.compare(AUTO_DETECT, Qt::CaseInsensitive) == 0;
}

}  // namespace

// The number parser is owned here; Prepare builds one column number reader from it for each mapped
// column.
TSqlCreator::TSqlCreator() : FNumberParser(std::make_unique<TNumberFormatParser>()) {}

TSqlCreator::~TSqlCreator() = default;

void TSqlCreator::SetTableStruct(TDBTableStruct& table)
{
    FTable = &table;
    // The dialect is replaced each time a table is set, chosen by that table's database type.
    FHelper = CreateDBHelper(table.DBType());
}

TDBTableStruct& TSqlCreator::Table() const
{
    if (!FTable)
        throw Exception(QStringLiteral("TSqlCreator: no destination table set"));
    return *FTable;
}

TDBHelper& TSqlCreator::Helper() const
{
    // Table() is called only for its check, so Helper raises the same error before a table is set.
    Table();
    return *FHelper;
}

void TSqlCreator::Prepare()
{
    // The order matters: BuildValueExpressions reads the names and column classes built just
    // before it. Clearing the parser memory and the first-value formats means date readings learnt
    // in an earlier run do not carry over.
    Table().Parser().ClearMemory();
    FFirstValueFormats.Clear();
    BuildParamNames();
    BuildColumnClasses();
    // Each mapped column gets a fresh reader, so the number notation fixed in an earlier run
    // starts over.
    FNumberReaders.assign(static_cast<size_t>(Table().ColumnNames().size()), TColumnNumberReader(*FNumberParser));
    BuildValueExpressions();
}

void TSqlCreator::BuildParamNames()
{
    FParamNames.clear();
    for (const QString& column : Table().ColumnNames()) {
        QString name = ParamStem(column);
        // Collisions are resolved in column order: the first column keeps its stem and later ones
        // take the next candidate until one is free.
        while (FParamNames.contains(name))
            name = NextParamCandidate(name);
        FParamNames.append(name);
    }
}

void TSqlCreator::BuildColumnClasses()
{
    const TDBTableStruct& table = Table();
    FDateColumns.clear();
    FNumberColumnsOut.clear();
    FLobColumns.clear();
    FHasBinaryLob = false;
    // Without any field types, the date columns are those with detected formats. The numbers are
    // the source's numeric columns (see SetSourceFieldTypes), or the table's when there are none.
    // No column is treated as a LOB.
    if (table.FieldTypes.IsEmpty()) {
        FDateColumns = table.DateFormats().Names();
        FNumberColumnsOut = FSourceNumberColumns.isEmpty() ? table.NumericColumns() : FSourceNumberColumns;
        return;
    }
    for (int i = 0; i < table.ColumnNames().size(); ++i) {
        const QString& column = table.ColumnNames()[i];
        // A column missing from FieldTypes gets ftUnknown and falls into none of the three
        // classes.
        const TFieldType type = FieldType(i);
        if (IsDateTimeType(type))
            FDateColumns.append(column);
        else if (IsNumericType(type))
            FNumberColumnsOut.append(column);
        else if (IsByteLobType(type) || IsTextLobType(type)) {
            FLobColumns.append(column);
            // Turns true once any LOB column is a byte LOB and stays true.
            FHasBinaryLob = FHasBinaryLob || IsByteLobType(type);
        }
    }
}

void TSqlCreator::BuildValueExpressions()
{
    const TDBTableStruct& table = Table();
    FValueExpressions.clear();
    for (int i = 0; i < table.ColumnNames().size(); ++i) {
        const QString& column = table.ColumnNames()[i];
        const QString dbType = table.ColumnDBTypes.Value(column);
        // The LOB test comes before the date test. A date column gets the date expression only
        // when the dialect uses a date function, and a plain typed parameter otherwise.
        if (IsLobColumn(column))
            FValueExpressions.append(FHelper->LobParamExpression(FParamNames[i], dbType));
        else if (IsDateColumn(column) && FHelper->UsesDateFunction())
            FValueExpressions.append(DateExpression(i));
        else
            FValueExpressions.append(FHelper->ParamExpression(FParamNames[i], dbType));
    }
}

QString TSqlCreator::DateExpression(int index) const
{
    const TDBTableStruct& table = Table();
    const QString bind = QLatin1Char(':') + FParamNames[index];
    // Without field types, every date column is read as a date-time.
    const TFieldType type = table.FieldTypes.IsEmpty() ? TFieldType::ftDateTime : FieldType(index);
    const QString format = table.DateFormats().Value(table.ColumnNames()[index]);
    // An unresolved format has no model to read the value under.
    if (IsAutoDetect(format))
        return bind;
    // An empty expression or an auto-detect result also leaves the bare bind variable.
    const QString expression = table.Parser().SqlExpression(format, type);
    if (expression.isEmpty() || IsAutoDetect(expression))
        return bind;
    if (!expression.contains(PARAM_NAME_PLACEHOLDER)) {
        // The format comes from the session file: it must stay a literal.
        return FHelper->GetStringToDateFunction(type) + QLatin1Char('(') + bind + QStringLiteral(",'")
               + FHelper->EscapeString(expression) + QStringLiteral("')");
    }
    // Only the first marker is replaced. For example, for bind ":p_D_0" the expression
    // "F(ParamName)" becomes "F(:p_D_0)".
    QString result = expression;
    return result.replace(result.indexOf(PARAM_NAME_PLACEHOLDER), PARAM_NAME_PLACEHOLDER.size(), bind);
}

int TSqlCreator::KeyIndex() const
{
    const QStringList& columns = Table().ColumnNames();
    // The comparison uses UpdateKey as stored and ignores case. The first match wins, and -1 means
    // the key is not mapped.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(Table().UpdateKey, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TSqlCreator::CheckUpdateKey(const QString& loadType) const
{
    // Without the key among the mapped columns an UPDATE would have no
    // condition and change every row.
    const QString key = Table().UpdateKey.trimmed();
    // The messages name the load type as the caller passes it ("Update" or "Upsert").
    if (key.isEmpty())
        throw Exception(QStringLiteral("The load type %1 needs an update key, and none is set for %2.")
                            .arg(loadType, QualifiedTableName()));
    if (KeyIndex() < 0)
        throw Exception(QStringLiteral("The update key %1 is not one of the mapped columns of %2; the load type %3 "
                                       "needs it mapped.")
                            .arg(key, QualifiedTableName(), loadType));
}

QString TSqlCreator::BuildWriteStatement()
{
    Prepare();
    // Any load type other than "update" or "upsert" in any case, including Append, Replace and
    // empty, produces an INSERT.
    const QString loadType = Table().LoadType.toLower();
    if (loadType == QLatin1String("update"))
        return BuildUpdate();
    if (loadType == QLatin1String("upsert"))
        return BuildMerge();
    return BuildInsert();
}

QString TSqlCreator::BuildInsert() const
{
    // Columns and value expressions are joined in the same order, so the i-th expression fills the
    // i-th column. A line break comes before "values", and the statement ends with a blank.
    return QStringLiteral("insert into ") + QualifiedTableName() + QStringLiteral(" (")
           + FHelper->QuoteNameList(Table().ColumnNames()) + QStringLiteral(") ") + CRLF + QStringLiteral("  values (")
           + FValueExpressions.join(QLatin1Char(',')) + QStringLiteral(") ");
}

QString TSqlCreator::BuildCopy() const
{
    const QString loadType = Table().LoadType.toLower();
    if (loadType == QLatin1String("update") || loadType == QLatin1String("upsert"))
        return {};
    for (int i = 0; i < FValueExpressions.size(); ++i) {
        // One column whose expression is anything but its bare ":" + name bind variable, such as a
        // date function or LOB conversion, rules out the bulk load.
        if (FValueExpressions[i] != QLatin1Char(':') + FParamNames[i])
            return {};
    }
    return FHelper->CopyStatement(QualifiedTableName(), FHelper->QuoteNameList(Table().ColumnNames()));
}

QString TSqlCreator::BuildUpdate() const
{
    CheckUpdateKey(QStringLiteral("Update"));
    const QStringList& columns = Table().ColumnNames();
    const int key = KeyIndex();
    // After CheckUpdateKey the key is one of the columns, so a single mapped column can only be
    // the key, and columns[key] is valid for the message.
    if (columns.size() < 2)
        throw Exception(QStringLiteral("The load type Update has nothing to update in %1: only the key %2 is mapped.")
                            .arg(QualifiedTableName(), columns[key]));
    QString text = QStringLiteral("update ") + QualifiedTableName() + QStringLiteral(" set ");
    QStringList assignments;
    // The key column is left out of SET and used alone in WHERE, with its own value expression.
    for (int i = 0; i < columns.size(); ++i) {
        if (i != key)
            assignments.append(FHelper->QuoteName(columns[i]) + QLatin1Char('=') + FValueExpressions[i]);
    }
    return text + assignments.join(QLatin1Char(',')) + CRLF + QStringLiteral("where ")
           + FHelper->QuoteName(columns[key]) + QLatin1Char('=') + FValueExpressions[key] + QLatin1Char(' ');
}

QString TSqlCreator::BuildMerge() const
{
    CheckUpdateKey(QStringLiteral("Upsert"));
    // KeyIndex is not -1 here because CheckUpdateKey has already raised for an unmapped key.
    return FHelper->BuildMerge(Table().Schema, Table().TableName, FValueExpressions, Table().ColumnNames(),
                               Table().ColumnNames()[KeyIndex()]);
}

QString TSqlCreator::BuildTruncate() const
{
    // Helper() raises before a table is set; the dialect supplies the truncate text.
    return Helper().TruncateStatement(QualifiedTableName());
}

QString TSqlCreator::BuildDelete() const
{
    // The statement has no condition and removes every row; its text is the same for all dialects.
    return QStringLiteral("delete from ") + QualifiedTableName();
}

QString TSqlCreator::QualifiedTableName() const
{
    return Helper().QualifiedName(Table().Schema, Table().TableName);
}

QString TSqlCreator::ParamName(int index) const
{
    // The index must be a valid mapped column position.
    return FParamNames.at(index);
}

TFieldType TSqlCreator::FieldType(int index) const
{
    // The lookup goes by column name, so the index only picks the name.
    return Table().FieldTypes.Find(Table().ColumnNames().at(index)).value_or(TFieldType::ftUnknown);
}

bool TSqlCreator::IsDateColumn(const QString& column) const
{
    // The class lookups ignore case, like the update key.
    return FDateColumns.contains(column, Qt::CaseInsensitive);
}

bool TSqlCreator::IsNumberColumn(const QString& column) const
{
    return FNumberColumnsOut.contains(column, Qt::CaseInsensitive);
}

bool TSqlCreator::IsLobColumn(const QString& column) const
{
    return FLobColumns.contains(column, Qt::CaseInsensitive);
}

bool TSqlCreator::HasColumnOfDBType(const QString& dbType) const
{
    // The scan covers every column in ColumnDBTypes and compares exactly, case included.
    for (const auto& [column, type] : Table().ColumnDBTypes) {
        if (type == dbType)
            return true;
    }
    return false;
}

bool TSqlCreator::IsNullValue(const QString& column, const QString& text) const
{
    const std::optional<QString> marker = NullMarker(column);
    // A column without a marker never has a NULL value here.
    return marker && text.compare(*marker, Qt::CaseInsensitive) == 0;
}

std::optional<QString> TSqlCreator::NullMarker(const QString& column) const
{
    return Table().NullValues.Find(column);
}

bool TSqlCreator::IsEmptyDate(const QString& text)
{
    static const QStringList exact = {
        QString(), QStringLiteral("-"), QStringLiteral("--"), QStringLiteral("null"),
        QStringLiteral("1899-12-31"), QStringLiteral("1899-12-31 00:00:00"), QStringLiteral("1900-01-01"),
        QStringLiteral("1900-01-01 00:00:00"), QStringLiteral("0000-00-00 00:00:00.0"), QStringLiteral("00-00-0000"),
        QStringLiteral("0/0/0 0:0:0.0")};
    // The comparison is exact and case-sensitive for every entry except "N/A", so "NULL" counts as
    // empty only when the caller lower-cases it first.
    return exact.contains(text) || text.compare(QLatin1String("N/A"), Qt::CaseInsensitive) == 0;
}

QString TSqlCreator::DateValue(int index, const QString& text)
{
    TDateFormatParser& parser = Table().Parser();
    // The reading is chosen through FFirstValueFormats, which Prepare clears, so each run learns
    // it from its own first value.
    return parser.PrepareValue(text, FFirstValueFormats.ReadingFor(parser, Table(), index, text));
}

QString TSqlCreator::ParseNumber(int index, const QString& text, const QString& target)
{
    TColumnNumberReader& reader = FNumberReaders.at(static_cast<size_t>(index));
    // The notation is taken before reading, so the debug line is logged only when this text fixes
    // or changes it.
    const TNumberNotation before = reader.Notation();
    QString number = reader.Read(text, target);
    if (reader.Notation() != before) {
        TLog::Global().Debug(QStringLiteral("In TSqlCreator.ParseNumber, ") + Table().ColumnNames().at(index)
                             + QStringLiteral(" => ") + NumberNotationName(reader.Notation()));
    }
    return number;
}

void TSqlCreator::SetSourceFieldTypes(const QHash<QString, TFieldType>& sourceTypes)
{
    // The list is replaced on each call and is used only when the table has no field types.
    FSourceNumberColumns.clear();
    for (auto it = sourceTypes.constBegin(); it != sourceTypes.constEnd(); ++it) {
        if (IsNumericType(it.value()))
            FSourceNumberColumns.append(it.key());
    }
}

void TSqlCreator::TakeSample(const TSampleRows& rows)
{
    Table().SampleDateFormats(rows);
    FDateColumns.clear();
    // SampleDateFormats updates the table first; only columns with a non-empty format become date
    // columns. A later Prepare rebuilds this list through BuildColumnClasses.
    for (const auto& [column, format] : Table().DateFormats()) {
        if (!format.isEmpty())
            FDateColumns.append(column);
    }
}

}  // namespace quillmar
