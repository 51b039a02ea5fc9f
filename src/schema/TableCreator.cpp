/*
 * Builds a CREATE TABLE statement and its CREATE INDEX statements from a table description, then
 * runs them through an executor. Subclass constructors call Initialize, which fills the type
 * lists, dialect and default type from the subclass's overrides. After SetTableInfo, Build first
 * marks key and unique columns not null and fits column names to the length limit. It then writes
 * one line per column, an optional key constraint and the index statements; Execute runs them and
 * GetFullText shows them.
 */
#include "schema/TableCreator.h"

#include "connection/DBObjectFactory.h"
#include "foundation/Config.h"
#include "foundation/Exceptions.h"

#include <QRegularExpression>

#include <algorithm>

namespace quillmar {

namespace {

// The lenient reading of a flag text: "-1" or any other non-zero number,
// or "true"; anything else (missing, unreadable) is false.
bool FlagOf(const QString& text)
{
    // For example, "-1" and "7" read true, "0" reads false, "True" reads true, and "yes" or an
    // empty text read false.
    bool isNumber = false;
    const long long number = text.trimmed().toLongLong(&isNumber);
    if (isNumber)
        return number != 0;
    return text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

bool ContainsName(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

const QString CrLf = QStringLiteral("\r\n");

}  // namespace

bool IsValidColumnType(const QString& typeText)
{
    // Accepts words, an optional parenthesised length or precision and scale, then more words.
    // "varchar(255)", "numeric (10, 2)" and "timestamp with time zone" pass, while "int; drop"
    // fails.
    static const QRegularExpression shape(QStringLiteral(
        R"(^[A-Za-z][A-Za-z0-9_]*(?: [A-Za-z][A-Za-z0-9_]*)*(?: ?\(\s*\d+\s*(?:,\s*\d+\s*)?\))?(?: [A-Za-z][A-Za-z0-9_]*)*$)"));
    return shape.match(typeText).hasMatch();
}

TTableCreator::~TTableCreator() = default;

// Subclass constructors call this, so the virtual Fill and Own calls reach the subclass's
// overrides.
void TTableCreator::Initialize()
{
    FTypeNames = FillTypeNames();
    FDefaultType = OwnDefaultType();
    FLobTypes = FillLobTypes();
    FQuoteChars = {QStringLiteral("\""), QStringLiteral("["), QStringLiteral("]")};
    FForbiddenChars = {QStringLiteral("("), QStringLiteral(")"), QStringLiteral("'"), QStringLiteral("#"), QStringLiteral("$")};
    FSeparatorChars = {QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("|"), QStringLiteral("/"),
                       QStringLiteral("."), QStringLiteral(","), QStringLiteral(";"), QStringLiteral(":"),
                       QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("<br/>"), QStringLiteral("<br>")};
    FWideChars = {QString(QChar(0xFF08)), QString(QChar(0xFF09))};
    // The dialect must exist before FTextTypes, which needs its clob type name. FTextTypes also
    // takes the subclass's own default type before a configured one can replace it.
    FDialect = CreateDialect();
    FTextTypes = {FDefaultType.toLower(), FDialect->ClobTypeName().toLower()};
    const QString configured = TConfig::DefaultFieldType().trimmed();
    // A configured default replaces the own one only if the subclass accepts it; by default it
    // must be one of the offered type names, compared without case.
    if (!configured.isEmpty() && AcceptsConfiguredDefaultType(configured))
        FDefaultType = configured;
}

bool TTableCreator::AcceptsConfiguredDefaultType(const QString& typeText) const
{
    return FTypeNames.contains(typeText, Qt::CaseInsensitive);
}

QString TTableCreator::GetQualifiedTableName() const
{
    return FTable ? FDialect->QualifiedName(FTable->Schema, FTable->TableName) : QString();
}

QString TTableCreator::QuotedLiteral(const QString& value) const
{
    return QLatin1Char('\'') + FDialect->EscapeString(value) + QLatin1Char('\'');
}

// For example, " order-id(#)" loses "(", ")" and "#", its "-" becomes "_", and it is then fitted
// and case-normalised, giving "ORDER_ID" on Oracle.
QString TTableCreator::NormalizeName(const QString& name, int maxLength) const
{
    QString result = name.trimmed();
    for (const QString& text : FQuoteChars + FForbiddenChars)
        result.remove(text);
    // The mark of a JSON reader's parent columns ("^order_id") is no part
    // of the name: the child table's column is ORDER_ID, as in its parent.
    result.remove(u'^');
    // The line-break tags first: "/" alone would break "<br/>" apart.
    QStringList separators = FSeparatorChars;
    std::stable_sort(separators.begin(), separators.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& text : separators + FWideChars)
        result.replace(text, QStringLiteral("_"));
    return NormalizeCase(FitName(result, maxLength));
}

QString TTableCreator::NormalizeTableName(const QString& name) const
{
    return NormalizeName(name, MaxTableNameLength());
}

QString TTableCreator::NormalizeFieldName(const QString& name) const
{
    return NormalizeName(name, MaxFieldNameLength());
}

QString TTableCreator::CheckName(const QString& kind, const QString& name, int maxLength) const
{
    // Only the first problem is reported: an over-long name gets the length message even if it
    // also holds forbidden characters. Length is counted in UTF-16 units.
    if (name.size() > maxLength)
        return kind + QStringLiteral(" length can not > ") + QString::number(maxLength) + QLatin1Char('.');
    QString found;
    // Collects every forbidden or separator text found, space-separated, into one message; an
    // empty result means the name passes.
    for (const QString& text : FForbiddenChars + FSeparatorChars) {
        if (name.contains(text))
            found += text + QLatin1Char(' ');
    }
    if (found.isEmpty())
        return {};
    return kind + QStringLiteral(" can not contain char \" ") + found + QStringLiteral(" \".");
}

QString TTableCreator::CheckTableName(const QString& name) const
{
    return CheckName(QStringLiteral("Table Name"), name, MaxTableNameLength());
}

QString TTableCreator::CheckFieldName(const QString& name) const
{
    return CheckName(QStringLiteral("Field Name"), name, MaxFieldNameLength());
}

QString TTableCreator::CheckIndexName(const QString& name) const
{
    return CheckName(QStringLiteral("Index Name"), name, MaxFieldNameLength());
}

void TTableCreator::Build()
{
    // SetTableInfo must come first.
    if (!FTable)
        throw Exception(QStringLiteral("TTableCreator.Build: no table to create."));
    // Both must run before the column lines, which read the not-null marks and the fitted names.
    MarkNotNulls();
    MakeUniqueNames();

    FCreateTableText = QStringLiteral("create table ") + GetQualifiedTableName() + QStringLiteral(" (") + CrLf;
    QString keyList;
    bool keyInColumn = false;
    for (int i = 0; i < FUniqueNames.size(); ++i) {
        FCreateTableText += ColumnLine(i, keyList);
        // Becomes true once an auto-increment column's own clause declares the key, as SQLite's
        // does; then no separate constraint is written.
        keyInColumn = keyInColumn
                      || (FField.AutoIncrement
                          && GetAutoIncrementClause().contains(QLatin1String("primary key"), Qt::CaseInsensitive));
    }
    // Otherwise the last column line's trailing comma is removed.
    if (!keyList.isEmpty() && !keyInColumn) {
        FCreateTableText += PrimaryKeyConstraint(keyList);
    } else {
        FCreateTableText = FCreateTableText.trimmed();
        if (FCreateTableText.endsWith(QLatin1Char(',')))
            FCreateTableText.chop(1);
    }
    FCreateTableText += CrLf + QLatin1Char(')') + GetTableSuffix();
    BuildIndexes();
}

void TTableCreator::MarkNotNulls()
{
    // The columns the design marks NOT NULL stay so; keys and single-column
    // unique indexes are added.
    for (const auto& [column, flag] : FTable->PrimaryKeys) {
        if (FlagOf(flag))
            FTable->NotNulls.SetValue(column, QStringLiteral("-1"));
    }
    for (const auto& [index, columns] : FTable->Indexes) {
        // Only single-column unique indexes count: a unique index on "a,b" marks neither column.
        if (FTable->Uniqueness.Value(index) == QLatin1String("UNIQUE") && !columns.contains(QLatin1Char(',')))
            FTable->NotNulls.SetValue(columns.trimmed(), QStringLiteral("-1"));
    }
}

void TTableCreator::MakeUniqueNames()
{
    const int maxLength = MaxFieldNameLength();
    FUniqueNames.clear();
    for (const QString& column : FTable->FieldNames) {
        QString name = FitName(column, maxLength);
        if (ContainsName(FUniqueNames, name)) {
            // Names are compared without case, so "ID" clashes with "id". A second "id" becomes
            // "id_2" and a third "id_3". At limit 30, a clashing 30-character name is cut to 28
            // and gets "_2".
            if (name.size() == maxLength)
                name.truncate(maxLength - 2);
            for (int n = 2;; ++n) {
                const QString suffix = QLatin1Char('_') + QString::number(n);
                // A longer counter takes its room from the name, never
                // from the length limit.
                const QString candidate = FitName(name, maxLength - static_cast<int>(suffix.size())) + suffix;
                if (!ContainsName(FUniqueNames, candidate)) {
                    name = candidate;
                    break;
                }
            }
        }
        FUniqueNames << name;
    }
}

QString TTableCreator::ColumnLine(int column, QString& keyList)
{
    // The description's entries belong to the column's own name; the final
    // name may be cut or counted.
    const QString source = FTable->FieldNames[column];
    FField.Name = FUniqueNames[column];
    FField.TypeText = FTable->FieldTypes.Value(source).trimmed();
    if (FField.TypeText.isEmpty())
        FField.TypeText = FDefaultType;
    FField.NotNull = FlagOf(FTable->NotNulls.Value(source));
    FField.PrimaryKey = FlagOf(FTable->PrimaryKeys.Value(source));
    FField.AutoIncrement = FlagOf(FTable->AutoIncrements.Value(source));
    FField.DefaultValue = FTable->DefaultValues.Value(source).trimmed();

    const QString type = MapColumnType(FField.TypeText);
    // The mapped type must match the accepted shape, otherwise the whole build fails and names the
    // column.
    if (!IsValidColumnType(type))
        throw Exception(QStringLiteral("Invalid data type \"%1\" of column %2.").arg(type, FField.Name));
    QString line = FDialect->QuoteName(FField.Name) + QLatin1Char(' ') + type;
    // The subclass clause reads the FField values just filled.
    if (!FField.DefaultValue.isEmpty())
        line += GetDefaultClause();
    if (FField.NotNull)
        line += QStringLiteral(" not null ");
    if (FField.AutoIncrement)
        line += GetAutoIncrementClause();
    // Each quoted key name is followed by a comma; PrimaryKeyConstraint drops the last one.
    if (FField.PrimaryKey)
        keyList += FDialect->QuoteName(FField.Name) + QLatin1Char(',');
    return line + QLatin1Char(',') + CrLf;
}

QString TTableCreator::PrimaryKeyConstraint(const QString& keyList) const
{
    QString table = FTable->TableName;
    // For example, table "my order-items" gives "pk_myorder_items", fitted to the field-name
    // limit.
    table.remove(QLatin1Char(' ')).remove(QLatin1Char('"')).replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString name = FitName(QStringLiteral("pk_") + table, MaxFieldNameLength());
    return QStringLiteral("CONSTRAINT ") + ObjectName(name) + QStringLiteral(" PRIMARY KEY(") + keyList.chopped(1)
           + QLatin1Char(')');
}

void TTableCreator::BuildIndexes()
{
    FIndexStatements.clear();
    QStringList used;
    for (const auto& [index, columnsText] : FTable->Indexes) {
        QStringList columns = columnsText.split(QLatin1Char(','));
        // An index that includes any primary-key column is skipped entirely, so one on "id,name"
        // with key id produces no statement.
        const bool onKey = std::any_of(columns.begin(), columns.end(), [this](const QString& column) {
            return FlagOf(FTable->PrimaryKeys.Value(column.trimmed()));
        });
        if (onKey)
            continue;
        const QString name = IndexName(index, used);
        // Recorded so that later indexes cannot reuse the name.
        used << name;
        for (QString& column : columns)
            column = IndexColumn(column);
        const bool unique = FTable->Uniqueness.Value(index) == QLatin1String("UNIQUE");
        FIndexStatements << QStringLiteral("create ") + (unique ? QStringLiteral("unique ") : QString())
                                + QStringLiteral("index ") + ObjectName(name) + QStringLiteral(" on ")
                                + GetQualifiedTableName() + QStringLiteral(" (") + columns.join(QLatin1Char(','))
                                + QLatin1Char(')');
    }
}

QString TTableCreator::IndexName(const QString& index, const QStringList& used) const
{
    QString table = FTable->TableName.trimmed();
    table.remove(QLatin1Char('"'));
    QString name = index;
    // When index names must be unique beyond the table, the table name is appended unless it is
    // already there, so "ix_name" on ORDERS becomes "ix_name_ORDERS".
    if (!IndexNamesPerTable() && !name.endsWith(table, Qt::CaseInsensitive))
        name += QLatin1Char('_') + table;
    name.remove(QLatin1Char(' '));
    name = FitName(name, MaxFieldNameLength());
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    // Names of three characters or fewer are returned even when taken. For example, a taken
    // "ix_orders" becomes "ix_ord_01".
    if (name.size() <= 3 || !ContainsName(used, name))
        return name;
    // A taken name trades its last three characters for "_" and the first
    // free two-digit counter: the same length, and the same name on every
    // run.
    const QString stem = name.left(name.size() - 3);
    for (int n = 1; n <= 99; ++n) {
        const QString candidate = stem + QLatin1Char('_') + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!ContainsName(used, candidate))
            return candidate;
    }
    throw Exception(QStringLiteral("Too many indexes named like ") + name + QLatin1Char('.'));
}

QString TTableCreator::IndexColumn(const QString& column) const
{
    const QString name = column.trimmed();
    // Only an exact, case-sensitive match with a described column gives its final name; any other
    // text is quoted as given.
    const qsizetype position = FTable->FieldNames.indexOf(name);
    return FDialect->QuoteName(position >= 0 ? FUniqueNames.value(position, name) : name);
}

QString TTableCreator::ObjectName(const QString& name) const
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    // Plain identifiers such as "pk_orders" stay unquoted; anything else, such as a name with a
    // space, is quoted by the dialect.
    return plain.match(name).hasMatch() ? name : FDialect->QuoteName(name);
}

bool TTableCreator::Execute()
{
    // SetExecutor must come first. The table statement runs before the index statements, and an
    // error from any statement leaves AfterExecute unreached.
    if (!FExecutor)
        throw Exception(QStringLiteral("TTableCreator.Execute: no SQL executor."));
    BeforeExecute();
    FExecutor->ExecuteScript(FCreateTableText);
    for (const QString& statement : FIndexStatements)
        FExecutor->ExecuteScript(statement);
    AfterExecute();
    return true;
}

bool TTableCreator::BuildAndExecute()
{
    Build();
    return Execute();
}

QString TTableCreator::GetFullText() const
{
    // The table statement and then each index statement, each ending with CR LF.
    QString text = FCreateTableText + CrLf;
    for (const QString& statement : FIndexStatements)
        text += statement + CrLf;
    return text;
}

}  // namespace quillmar
