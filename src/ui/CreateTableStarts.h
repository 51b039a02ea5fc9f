#pragma once

#include <QString>

class QWidget;

namespace quillmar {
class TDBObjectFactory;
}

namespace quillmar::ui {

// The object browser's "Create Table": the create-table dialog with an
// empty design for the connection's kind, in the given schema (else the
// current one); whether a table was created.
bool CreateNewTable(QWidget* parent, TDBObjectFactory& factory, const QString& schema);

// The object browser's "View Table Struct": the table's description from
// the dictionary in the dialog, view only.
void ShowTableStruct(QWidget* parent, TDBObjectFactory& factory, const QString& schema, const QString& table);

}  // namespace quillmar::ui
