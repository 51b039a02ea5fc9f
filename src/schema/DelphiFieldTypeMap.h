#pragma once

#include "foundation/NameValueList.h"

#include <QString>
#include <QStringList>

namespace quillmar {

// Turns the sampled field types of a source ("ftString", "ftMemo", ...) into
// the column types of one database kind. Holds a generic-name -> type table
// per kind and selects one of them.
class TDelphiFieldTypeMap {
public:
    // The program-wide default text type is taken from config.ini.
    TDelphiFieldTypeMap();

    // Chooses the table of that kind ("Oracle", "SQLite", "PostgreSQL", any
    // spelling the kinds are known by); an unknown kind selects none.
    void SelectDatabase(const QString& typeName);
    bool HasSelection() const { return FSelected != nullptr; }

    // The type of text columns in place of the table's "string" entry. It
    // applies to Oracle whatever it says (the setting is Oracle's own) and
    // to another kind only when it is one of that kind's type names.
    void SetDefaultFieldType(const QString& typeText) { FDefaultFieldType = typeText.trimmed(); }

    // "ftWideString" -> "widestring" -> the selected table's type; a name
    // the table does not know gets the "unknown" entry; empty when no table
    // is selected.
    QString MapFieldType(const QString& fieldTypeName) const;

    // The generic name of a field-type name: lower case, every "ft" removed.
    static QString GenericName(const QString& fieldTypeName);

private:
    bool DefaultAppliesToSelection() const;

    TNameValueList FOracle;
    TNameValueList FSqlite;
    TNameValueList FPostgres;
    const TNameValueList* FSelected = nullptr;
    QString FSelectedKind;
    QString FDefaultFieldType;
};

// The column types a kind offers for editing a column, in the order the
// create-table dialog lists them; empty for a kind without table creation.
QStringList OfferedTypeNames(const QString& typeName);

}  // namespace quillmar
