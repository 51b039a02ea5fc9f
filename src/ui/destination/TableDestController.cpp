/*
 * Drives a database table as the destination through two sub-controllers, one for the schema and
 * one for the table, load type and update key, each saving its view into its own options and
 * loading them back. The parent creates both sub-controllers on the first SetOptions and rebinds
 * them to the destination's schema and table options on every call. A schema change is pushed into
 * the table view and saved before the change is reported. A new table can be designed from the
 * source's column names and the types sampled from its preview rows, and the result table can be
 * opened in a query window on the connected target.
 */
#include "ui/destination/TableDestController.h"

#include "connection/DBObjectFactory.h"
#include "dbwrite/ConvertObjectFactory.h"
#include "dbwrite/TableDestOptions.h"
#include "foundation/Exceptions.h"
#include "foundation/FileUtil.h"
#include "schema/DBDictionary.h"
#include "schema/TableCreateStart.h"
#include "schema/TableCreator.h"
#include "schema/TableCreatorRegistry.h"
#include "session/SourceOptions.h"
#include "ui/CreateTableDlg.h"
#include "ui/SqlForm.h"
#include "ui/destination/DestSchemaView.h"
#include "ui/destination/DestTableView.h"
#include "ui/destination/TableDestPackage.h"
#include "ui/source/CheckMessage.h"
#include "values/TableStruct.h"

#include <QComboBox>
#include <QMessageBox>
#include <QToolButton>

namespace quillmar::ui {

TDestSchemaView& TDestSchemaController::SchemaView() const
{
    // The view set by InitUI is a TDestSchemaView, so this cast holds only after InitUI has run.
    return static_cast<TDestSchemaView&>(*View());
}

void TDestSchemaController::InitUI()
{
    SetView(std::make_unique<TDestSchemaView>(PackageAs<TDestSchemaUIPackage>(), FDictionary));
}

void TDestSchemaController::DoSaveSessionOptions()
{
    OptionsAs<TDestSchemaOptions>().Schema = SchemaView().Schema();
}

void TDestSchemaController::DoLoadSessionOptions()
{
    // The guard lives to the end of the method, so the pause covers the setter call.
    const TViewEventsPause pause(View());
    SchemaView().SetSchema(OptionsAs<TDestSchemaOptions>().Schema);
}

TDestTableView& TDestTableController::TableView() const
{
    return static_cast<TDestTableView&>(*View());
}

void TDestTableController::InitUI()
{
    SetView(std::make_unique<TDestTableView>(PackageAs<TDestTableUIPackage>(), FDictionary, FNewTable));
}

void TDestTableController::DoSaveSessionOptions()
{
    auto& options = OptionsAs<TDestTableOptions>();
    options.TableName = TableView().TableName();
    options.LoadType = TableView().LoadType();
    // A key left behind by an earlier "Update" choice is not part of an
    // "Append" or "Replace", and must not be asked for on the field map.
    options.UpdateKey = options.IsKeyedLoad() ? TableView().UpdateKey() : QString();
}

void TDestTableController::DoLoadSessionOptions()
{
    const auto& options = OptionsAs<TDestTableOptions>();
    // One guard covers all four setters below.
    const TViewEventsPause pause(View());
    // No schema stands for the connection's current one.
    if (!options.Schema.trimmed().isEmpty())
        TableView().SetSchema(options.Schema);
    TableView().SetTableName(options.TableName);
    TableView().SetLoadType(options.LoadType);
    TableView().SetUpdateKey(options.UpdateKey);
}

bool TDestTableController::CheckOptions()
{
    // The check passes when there is no dictionary or the table name is blank. Otherwise the table
    // counts as present only if the dictionary returns at least one field name for it in the
    // view's schema.
    const QString table = TableView().TableName().trimmed();
    if (!FDictionary || table.isEmpty())
        return true;
    if (!FDictionary->GetFieldNames(TableView().Schema(), table).isEmpty())
        return true;
    // The message is attached to the destination table combo box, for example for a table "orders"
    // that returns no fields.
    ShowCheckMessage(*PackageAs<TDestTableUIPackage>().cbbDestTable,
                     QStringLiteral("Table \"%1\" can not be found in the database: it may have been "
                                    "dropped or "
                                    "renamed. Refresh the tables and select another one, or create it.")
                         .arg(table));
    return false;
}

TTableDestController::TTableDestController() = default;

TTableDestController::~TTableDestController() = default;

void TTableDestController::SetOptions(TDataConvertModel& options)
{
    // The base class takes the options first; VerifiedCast then requires them to be table
    // destination options.
    TDestController::SetOptions(options);
    auto& destination = VerifiedCast<TTableDestOptions>(options);
    // Sub-controllers are created only on the first call; later calls only rebind them to the new
    // options below.
    if (!FSchema) {
        auto schema = std::make_unique<TDestSchemaController>(Dictionary());
        schema->SetOnChange([this](QObject* sender) { SchemaChanged(sender); });
        // The raw pointer is taken before the unique_ptr is moved into AddSubController, because
        // the local is empty after the move.
        FSchema = schema.get();
        AddSubController(std::move(schema));
        auto table = std::make_unique<TDestTableController>(
            Dictionary(), [this](const QString& schemaName) { return NewTableFromSource(schemaName); });
        // Schema changes go through SchemaChanged, but table changes go straight to Changed.
        table->SetOnChange([this](QObject* sender) { Changed(sender); });
        FTable = table.get();
        AddSubController(std::move(table));
    }
    FSchema->SetOptions(destination.SchemaOptions());
    FTable->SetOptions(destination.TableOptions());
    // The options read the table's columns and write its rows through the
    // target's connection.
    if (TDBObjectFactory* target = ConnectedTarget()) {
        // The factory is replaced only when a target is connected. Without one, the earlier
        // factory and the destination it was set on stay as they were.
        FWriters = std::make_unique<TDBConvertObjectFactory>(target->DbType(), target->Connection());
        destination.SetDestination(*FWriters);
    }
}

void TTableDestController::InitUIForSubControllers()
{
    // Each sub-controller is given its own part of the compound package, so both bind to the same
    // form.
    auto& package = PackageAs<TTableDestUIPackage>();
    FSchema->Init(package.SchemaPackage());
    FTable->Init(package.TablePackage());
    // What the views start with is what the options hold.
    FSchema->SaveSessionOptions();
    FTable->SaveSessionOptions();
}

void TTableDestController::SchemaChanged(QObject* sender)
{
    // The schema reaches the table view and the table options before Changed runs, so listeners
    // see the new schema.
    FTable->TableView().SetSchema(FSchema->SchemaView().Schema());
    FTable->SaveSessionOptions();
    Changed(sender);
}

void TTableDestController::SourceChanged()
{
    // Nothing happens without a source or before the first SetOptions has created FTable. The
    // table view follows the name FileNameWithoutExt derives from the source name.
    if (const TSourceOptions* source = Source(); source && FTable) {
        FTable->TableView().FollowSource(FileNameWithoutExt(source->GetSourceName()));
        FTable->SaveSessionOptions();
    }
}

QString TTableDestController::NewTableFromSource(const QString& schema)
{
    TDBObjectFactory* target = ConnectedTarget();
    const TSourceOptions* source = Source();
    // The messages and the dialog are parented to the window that holds the New Table button.
    QWidget* parent = PackageAs<TTableDestUIPackage>().TablePackage().btnNewTable->window();
    // Both a connected target and a source are needed; otherwise the user is told so and the
    // result is empty.
    if (!target || !source) {
        QMessageBox::information(parent, QStringLiteral("Quillmar"),
                                 QStringLiteral("Log on to the target database before creating a table."));
        return {};
    }
    try {
        const std::unique_ptr<TTableCreator> creator = CreateTableCreator(target->DbType());
        creator->SetExecutor(target->ScriptExecutor());
        TTableStruct sampled;
        // Column names are set before the types are sampled from the preview rows. FieldTypeList
        // and the source's base name then seed the design's starting point.
        sampled.SetColumnNames(source->ColumnNames);
        sampled.SampleFieldTypes(source->PreviewRows);
        TCreateTableDesign design(*creator);
        design.Load(StartFromSource(target->Dictionary(), *creator, target->DbType(), schema,
                                    FileNameWithoutExt(source->GetSourceName()), sampled.FieldTypeList()));
        TCreateTableDlg dialog(*creator, target->DbType(), parent);
        dialog.SetDesign(design);
        dialog.exec();
        // A dialog closed without creating a table yields an empty name, the same as a failure.
        return dialog.Created() ? dialog.GetTableName() : QString();
    } catch (const Exception& e) {
        // Only Exception is caught and shown as a warning; other exception types propagate to the
        // caller.
        QMessageBox::warning(parent, QStringLiteral("Quillmar"), e.Message());
    }
    return {};
}

void TTableDestController::ViewResult(QWidget* parent)
{
    TDBObjectFactory* target = ConnectedTarget();
    const auto& table = OptionsAs<TTableDestOptions>();
    // Viewing needs a connected target and a table name in the options.
    if (!target || table.GetTableName().isEmpty()) {
        QMessageBox::information(parent, QStringLiteral("Quillmar"),
                                 QStringLiteral("There is no destination table to view."));
        return;
    }
    TSqlForm form;
    form.SetConnection(*target);
    // The SELECT text comes from the target's dictionary for the schema option and the table name,
    // and runs in its own modal form.
    form.SetSql(target->Dictionary().GetSelectAllText(table.SchemaOptions().Schema, table.GetTableName()));
    form.RunModal();
}

}  // namespace quillmar::ui
