#pragma once

#include "foundation/NameValueList.h"

#include <QString>
#include <QStringList>

namespace quillmar {

// The column types of one database kind, as its registration unit gives them.
struct TKindFieldTypes {
    // Generic field-type name ("string", "widestring", ...) -> column type,
    // with an "unknown" entry for names the table does not know.
    TNameValueList Types;
    // The column types offered for editing a column, in the order the
    // create-table dialog lists them.
    QStringList Offered;
    // Whether the program-wide default text type applies whatever it says
    // (the setting is Oracle's own); otherwise only when it is one of
    // Offered.
    bool TakesAnyDefaultTextType = false;
};

// Gives a kind its column types; named later in any spelling the kind name
// normaliser knows, without regard to case.
void RegisterFieldTypes(const QString& kind, TKindFieldTypes types);

// Turns the sampled field types of a source ("ftString", "ftMemo", ...) into
// the column types of one database kind.
class TDelphiFieldTypeMap {
public:
    // The program-wide default text type is taken from config.ini.
    TDelphiFieldTypeMap();

    // Chooses the table of that kind ("Oracle", "SQLite", "PostgreSQL", any
    // spelling the kinds are known by); an unknown kind selects none.
    void SelectDatabase(const QString& typeName);
    bool HasSelection() const { return FSelected != nullptr; }

    // The type of text columns in place of the table's "string" entry, as
    // the kind's TakesAnyDefaultTextType says.
    void SetDefaultFieldType(const QString& typeText) { FDefaultFieldType = typeText.trimmed(); }

    // "ftWideString" -> "widestring" -> the selected table's type; a name
    // the table does not know gets the "unknown" entry; empty when no table
    // is selected.
    QString MapFieldType(const QString& fieldTypeName) const;

    // The generic name of a field-type name: lower case, every "ft" removed.
    static QString GenericName(const QString& fieldTypeName);

private:
    bool DefaultAppliesToSelection() const;

    const TKindFieldTypes* FSelected = nullptr;
    QString FDefaultFieldType;
};

// The column types a kind offers for editing a column, in the order the
// create-table dialog lists them; empty for a kind without table creation.
QStringList OfferedTypeNames(const QString& typeName);

}  // namespace quillmar
