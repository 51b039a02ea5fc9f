/*
 * Opens the create-table dialog from the object browser, either with an empty design for creating
 * a table or with an existing table's description in view-only mode. Both paths first refuse while
 * a query window's run holds the connection. They then build a table creator for the connection's
 * database type, load a design started by StartEmpty and hand it to the dialog. An Exception
 * thrown on the way is shown in a warning and ends the call.
 */
#include "ui/CreateTableStarts.h"

#include "connection/DBObjectFactory.h"
#include "foundation/Exceptions.h"
#include "schema/DBDictionary.h"
#include "schema/TableCreateStart.h"
#include "schema/TableCreatorRegistry.h"
#include "ui/ConnectionUse.h"
#include "ui/CreateTableDlg.h"

#include <QMessageBox>

namespace quillmar::ui {

namespace {

// False, after saying so, while a query window's run holds the connection.
bool ConnectionFree(QWidget* parent, TDBObjectFactory& factory)
{
    if (!ConnectionBusy(factory.Connection()))
        return true;
    QMessageBox::warning(parent, QStringLiteral("Quillmar"),
                         QStringLiteral("A query window is running statements on this connection: try again when it ends."));
    return false;
}

}  // namespace

// Only this path gives the creator the factory's script executor. The result is the dialog's
// Created() after exec returns, and false when the connection is busy or an Exception is caught.
bool CreateNewTable(QWidget* parent, TDBObjectFactory& factory, const QString& schema)
{
    if (!ConnectionFree(parent, factory))
        return false;
    try {
        const std::unique_ptr<TTableCreator> creator = CreateTableCreator(factory.DbType());
        creator->SetExecutor(factory.ScriptExecutor());
        TCreateTableDesign design(*creator);
        design.Load(StartEmpty(factory.Dictionary(), schema));
        TCreateTableDlg dialog(*creator, factory.DbType(), parent);
        dialog.SetDesign(design);
        dialog.exec();
        return dialog.Created();
    } catch (const Exception& e) {
        QMessageBox::warning(parent, QStringLiteral("Quillmar"), e.Message());
    }
    return false;
}

void ShowTableStruct(QWidget* parent, TDBObjectFactory& factory, const QString& schema, const QString& table)
{
    if (!ConnectionFree(parent, factory))
        return;
    try {
        const std::unique_ptr<TTableCreator> creator = CreateTableCreator(factory.DbType());
        TDBDictionary& dictionary = factory.Dictionary();
        TCreateTableDesign design(*creator);
        // The empty start for the schema is loaded first, then the dictionary's description of the
        // table is laid over it.
        design.Load(StartEmpty(dictionary, schema));
        design.LoadFromTableInfo(*dictionary.GetTableInfo(schema, table));
        TCreateTableDlg dialog(*creator, factory.DbType(), parent);
        dialog.SetDesign(design);
        dialog.SetViewOnly(true);
        dialog.exec();
    } catch (const Exception& e) {
        QMessageBox::warning(parent, QStringLiteral("Quillmar"), e.Message());
    }
}

}  // namespace quillmar::ui
