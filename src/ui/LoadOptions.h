#pragma once

#include <QString>
#include <QStringList>

namespace quillmar::ui {

// The program-wide load settings of the "Settings" dialog, kept in
// config.ini: the column type new tables use for text, and the NLS date
// language.
QStringList NlsDateLanguages();
// The column types the kind's table creation offers.
QStringList FieldTypeNames(const QString& dbType);
// The type new tables of the kind use now: config.ini's when the kind
// accepts it, else the kind's own.
QString CurrentDefaultFieldType(const QString& dbType);
// The language in effect, "AMERICAN" when none is set.
QString CurrentNlsDateLanguage();
// Writes both to config.ini (the language first); the next import uses
// them without a restart.
void StoreLoadOptions(const QString& defaultFieldType, const QString& nlsDateLanguage);

}  // namespace quillmar::ui
