#pragma once

#include "ui/source/JsonGridPreview.h"
#include "ui/source/JsonSourceLoader.h"
#include "ui/source/JsonTreeModel.h"
#include "ui/wizard/DataConvertView.h"

namespace quillmar::ui {

class TJsonSourceUIPackage;

// The JSON file page: the file's text or its tree ("Show As"), the node
// whose values are the records, the depth of flattening ("To Sublevel") and
// the first rows. The file is read off the window's thread; the tree and
// the grid fill in when their reading is done.
class TJsonSourceView : public TDataConvertView {
public:
    explicit TJsonSourceView(TJsonSourceUIPackage& package);

    bool CheckInput() override;

    QString DataFile() const;
    // Puts the file into the edit and loads it.
    void SetDataFile(const QString& fileName);
    // Shows the file named by the edit: message when it does not exist,
    // else the text, the tree and the grid as their reading ends.
    void LoadFile();
    const QString& ValueNodePath() const { return FValueNodePath; }
    // Keeps the path and selects its node once the tree is there: a node
    // the file lacks is reported, and the grid still reads the path.
    void SetValueNode(const QString& path);
    int SubLevel() const;
    void SetSubLevel(int levels);
    void RefreshGrid();
    // Reading of the file, the grid or the options still runs.
    bool IsReading() const { return FLoader.IsBusy(); }
    // The page's readings, where the options' refresh queues up too.
    TJsonSourceLoader& Loader() { return FLoader; }
    // The last refresh of the options failed with the message (shown unless
    // the page showed it already), or succeeded when it is empty.
    void SetRefreshFailure(const QString& message);

private:
    void ShowFirstView(const TJsonFirstView& view);
    void ShowGrid(const TJsonGridPreview& preview);
    void ShowFailure(const QString& message);
    bool IsKnownFailure(const QString& message) const;
    void SelectDefaultNode();
    void WalkToValueNode();
    // Selects and shows a node without the selection's own handling.
    void SelectQuietly(const QModelIndex& index);
    void ExpandQuietly(const QModelIndex& index);
    void NodeSelected(const QModelIndex& index);
    void SubLevelChanged();
    void RefreshGridThenChanged(QObject* sender);
    void ShowAs();
    void SetBusy(bool busy);

    TJsonSourceUIPackage& FPackage;
    TJsonTreeModel FTree;
    TJsonGridModel FGrid;
    TJsonSourceLoader FLoader;
    QString FValueNodePath;
    // The file the tree shows, the failure of its last reading, and that of
    // the options' last refresh.
    QString FShownFile;
    QString FFailure;
    QString FRefreshFailure;
    bool FWalkPending = false;
    bool FQuiet = false;
};

// The width of a preview grid column: the header's length times the font
// size (in points); then each cell either stops a column wider than 200
// pixels at 200, or widens it to its own length times the font size.
int PreviewColumnWidth(int pointSize, const QString& header, const QStringList& cells);

}  // namespace quillmar::ui
