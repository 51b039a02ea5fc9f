#pragma once

#include "ui/destination/DestSetController.h"

#include <memory>

namespace quillmar {
class TDBConvertObjectFactory;
class TTableDestOptions;
}  // namespace quillmar

namespace quillmar::ui {

class TDestSchemaView;
class TDestTableView;

// The schema options on the schema box.
class TDestSchemaController : public TDataConvertController {
public:
    explicit TDestSchemaController(TDBDictionary* dictionary) : FDictionary(dictionary) {}
    TDestSchemaView& SchemaView() const;

protected:
    void InitUI() override;
    void DoSaveSessionOptions() override;
    void DoLoadSessionOptions() override;

private:
    TDBDictionary* FDictionary;
};

// The table options: table, load type and update key.
class TDestTableController : public TDataConvertController {
public:
    TDestTableController(TDBDictionary* dictionary, std::function<QString(const QString&)> newTable)
        : FDictionary(dictionary), FNewTable(std::move(newTable))
    {
    }
    TDestTableView& TableView() const;

protected:
    void InitUI() override;
    void DoSaveSessionOptions() override;
    void DoLoadSessionOptions() override;
    // The table must still be there: it may have been dropped since it was
    // chosen, or since the session was saved.
    bool CheckOptions() override;

private:
    TDBDictionary* FDictionary;
    std::function<QString(const QString&)> FNewTable;
};

// A database table as destination: the schema and the table controllers
// over the target's dictionary. The options write through the target's
// connection.
class TTableDestController : public TDestController {
public:
    TTableDestController();
    ~TTableDestController() override;

    void SetOptions(TDataConvertModel& options) override;
    // Selects the table named like the source, or none.
    void SourceChanged() override;
    // The destination table's rows in a query window of its own.
    void ViewResult(QWidget* parent) override;

    TDestSchemaController& SchemaController() const { return *FSchema; }
    TDestTableController& TableController() const { return *FTable; }

protected:
    void InitUIForSubControllers() override;

private:
    // The create-table dialog for the sampled source; the new table's name.
    QString NewTableFromSource(const QString& schema);
    void SchemaChanged(QObject* sender);

    TDestSchemaController* FSchema = nullptr;
    TDestTableController* FTable = nullptr;
    std::unique_ptr<TDBConvertObjectFactory> FWriters;
};

}  // namespace quillmar::ui
