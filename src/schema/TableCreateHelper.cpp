#include "schema/TableCreateHelper.h"

#include "foundation/Logger.h"

namespace quillmar {

void TTableCreateHelper::MapFields(const QStringList& columns, const QString& typeName)
{
    FieldTypeMap.SelectDatabase(typeName);
    TLogger& log = TLog::Global();
    log.Debug(QStringLiteral("Source DB Type: Query"));
    log.Debug(columns.join(QStringLiteral("\r\n")));
    FieldTypes.Clear();
    // Split at the last "=": a JSON member name may hold one, a field-type
    // name never does.
    for (const QString& line : columns) {
        const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
        FieldTypes.Append(eq < 0 ? line : line.left(eq), FieldTypeMap.MapFieldType(eq < 0 ? QString() : line.mid(eq + 1)));
    }
    log.Debug(QStringLiteral("Dest DB Type: ") + typeName);
    log.Debug(FieldTypes.ToLines().join(QStringLiteral("\r\n")));
}

}  // namespace quillmar
