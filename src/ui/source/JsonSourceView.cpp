/*
 * Ties the JSON file page's controls to a tree model, a grid model and a background loader.
 * Editing the file name runs LoadFile, which clears the page and asks the loader; its first view
 * fills the text and the tree, then selects a path set earlier or a default node, and that
 * selection asks for the grid. FQuiet marks selections and expansions made by the code so the
 * user's handlers skip them, and the two failure fields keep a message from showing twice and feed
 * CheckInput.
 */
#include "ui/source/JsonSourceView.h"

#include "foundation/StringUtil.h"
#include "ui/source/CheckMessage.h"
#include "ui/source/JsonSourcePackage.h"
#include "ui/source/QsciJavaScript.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTreeView>

namespace quillmar::ui {

namespace {

constexpr int WidestColumn = 200;

bool FileExists(const QString& fileName)
{
    return QFileInfo(fileName).isFile();
}

QString MissingFileMessage(const QString& fileName)
{
    return QStringLiteral("Json File: \"") + fileName + QStringLiteral("\" not exists.");
}

}  // namespace

// The cap is checked before each cell is weighed, so a widening cell is capped only when another
// cell follows, and with no cells the header's width is returned as it is: at point size 10,
// header "name" gives 40, a 30-character cell raises it to 300, and a next 3-character cell brings
// it to 200.
int PreviewColumnWidth(int pointSize, const QString& header, const QStringList& cells)
{
    int width = pointSize * static_cast<int>(header.size());
    for (const QString& cell : cells) {
        const int wanted = pointSize * static_cast<int>(cell.size());
        if (width > WidestColumn)
            width = WidestColumn;
        else if (wanted > width)
            width = wanted;
    }
    return width;
}

TJsonSourceView::TJsonSourceView(TJsonSourceUIPackage& package) : FPackage(package)
{
    auto* content = FPackage.edtFileContent;
    content->setReadOnly(true);
    content->setLexer(new QsciLexerJavaScript(content));
    FPackage.tvNodes->setModel(&FTree);
    FPackage.tvNodes->setHeaderHidden(true);
    FPackage.grdSheet->setModel(&FGrid);

    RegisterEvent(*FPackage.edtDataFile);
    Hook(*FPackage.edtDataFile, &QLineEdit::textChanged, [this] { LoadFile(); });
    // The selection model is asked for only after setModel above, since setting a model replaces
    // the view's selection model and a hook on the earlier one would never fire.
    RegisterEvent(*FPackage.tvNodes->selectionModel());
    Hook(*FPackage.tvNodes->selectionModel(), &QItemSelectionModel::currentChanged,
         [this](const QModelIndex& current) { NodeSelected(current); });
    // A node the user expands also becomes current, which reaches NodeSelected; expansions made by
    // ExpandQuietly leave the selection alone.
    Hook(*FPackage.tvNodes, &QTreeView::expanded, [this](const QModelIndex& index) {
        if (!FQuiet)
            FPackage.tvNodes->setCurrentIndex(index);
    });
    RegisterEvent(*FPackage.cbbSubLevel);
    Hook(*FPackage.cbbSubLevel, &QComboBox::currentIndexChanged, [this] { SubLevelChanged(); });
    Hook(*FPackage.cbbShowAs, &QComboBox::currentIndexChanged, [this] { ShowAs(); });

    FLoader.OnFirstView = [this](const TJsonFirstView& view) { ShowFirstView(view); };
    FLoader.OnGrid = [this](const TJsonGridPreview& preview) { ShowGrid(preview); };
    FLoader.OnRowCount = [this](int rowCount) { FPackage.lblRows->setText(TJsonGridPreview::RowsText(rowCount)); };
    FLoader.OnFailure = [this](const QString& message) { ShowFailure(message); };
    FLoader.OnIdle = [this] { SetBusy(false); };
    // Applies the initial Show As choice, since currentIndexChanged fires only on a later change.
    ShowAs();
}

QString TJsonSourceView::DataFile() const
{
    return Trim(FPackage.edtDataFile->text());
}

void TJsonSourceView::SetDataFile(const QString& fileName)
{
    {
        // Blocked so the edit's textChanged hook does not run LoadFile as well; the file is then
        // loaded once, below.
        const QSignalBlocker blocker(FPackage.edtDataFile);
        FPackage.edtDataFile->setText(fileName);
    }
    LoadFile();
}

void TJsonSourceView::LoadFile()
{
    const QString fileName = DataFile();
    if (fileName.isEmpty())
        return;
    // Cancelled first, so no result for the previous file lands in the models cleared next.
    FLoader.Cancel();
    FTree.Clear();
    FGrid.SetPreview({});
    FPackage.edtFileContent->clear();
    FPackage.lblValueNode->clear();
    FPackage.lblRows->clear();
    // With no shown file, RefreshGrid asks for nothing until this file's first view arrives; the
    // old failures go too, so CheckInput and the show-once rule start afresh.
    FShownFile.clear();
    FFailure.clear();
    FRefreshFailure.clear();
    if (!FileExists(fileName)) {
        // Nothing is asked of the loader, so the busy cursor is dropped here rather than through
        // OnIdle.
        SetBusy(false);
        ShowCheckMessage(*FPackage.edtDataFile, MissingFileMessage(fileName));
        return;
    }
    SetBusy(true);
    FLoader.LoadFile(fileName);
}

void TJsonSourceView::ShowFirstView(const TJsonFirstView& view)
{
    // Set before selecting, because the selection's RefreshGrid reads only the file named here.
    FShownFile = view.FileName;
    FPackage.edtFileContent->setText(view.Preview);
    FTree.SetRoot(view.Root);
    if (FWalkPending)
        WalkToValueNode();
    else
        SelectDefaultNode();
    FPackage.tvNodes->scrollToTop();
}

void TJsonSourceView::SelectDefaultNode()
{
    const QModelIndex root = FTree.RootIndex();
    ExpandQuietly(root);
    QModelIndex selected = root;
    const QModelIndex first = FTree.index(0, 0, root);
    // The root is always expanded; a "[]" root whose first element is "{}" also gets that element
    // expanded with the root still selected, a "{}" root with exactly one member selects that
    // member, and any other root is selected itself.
    if (root.data().toString() == QLatin1String("[]") && first.data().toString() == QLatin1String("{}"))
        ExpandQuietly(first);
    else if (root.data().toString() == QLatin1String("{}") && FTree.rowCount(root) == 1)
        selected = first;
    SelectQuietly(selected);
    FValueNodePath = FTree.PathOf(selected);
    // Reported as a change, unlike the walk to a given path, which only refreshes the grid.
    RefreshGridThenChanged(FPackage.tvNodes);
}

void TJsonSourceView::SetValueNode(const QString& path)
{
    FValueNodePath = path;
    FWalkPending = true;
    // Walks now only when the tree shows the file the edit names; otherwise ShowFirstView walks
    // once that file's tree arrives.
    if (!FShownFile.isEmpty() && FShownFile == DataFile())
        WalkToValueNode();
}

void TJsonSourceView::WalkToValueNode()
{
    FWalkPending = false;
    QModelIndexList passed;
    const TJsonTreeModel::TWalk walk = FTree.Walk(FValueNodePath, &passed);
    for (const QModelIndex& index : passed)
        ExpandQuietly(index);
    SelectQuietly(walk.Node);
    if (!walk.Message.isEmpty())
        ShowCheckMessage(*FPackage.tvNodes, walk.Message);
    // The grid reads FValueNodePath as given, not the node the walk stopped at, and no change is
    // reported.
    RefreshGrid();
}

void TJsonSourceView::SelectQuietly(const QModelIndex& index)
{
    const QScopedValueRollback quiet(FQuiet, true);
    FPackage.tvNodes->setCurrentIndex(index);
    FPackage.tvNodes->scrollTo(index);
}

void TJsonSourceView::ExpandQuietly(const QModelIndex& index)
{
    const QScopedValueRollback quiet(FQuiet, true);
    FTree.LoadChildren(index);
    FPackage.tvNodes->expand(index);
}

void TJsonSourceView::NodeSelected(const QModelIndex& index)
{
    // An index is invalid when a reset of the tree drops the current one; quiet selections are
    // made by the code, which handles them itself.
    if (FQuiet || !index.isValid())
        return;
    FValueNodePath = FTree.PathOf(index);
    RefreshGridThenChanged(FPackage.tvNodes);
}

int TJsonSourceView::SubLevel() const
{
    return FPackage.cbbSubLevel->currentText().toInt();
}

void TJsonSourceView::SetSubLevel(int levels)
{
    const int index = FPackage.cbbSubLevel->findText(QString::number(levels));
    // A level the combo lacks is reported and the combo keeps its current level, which the grid
    // then uses.
    if (index < 0) {
        ShowCheckMessage(*FPackage.cbbSubLevel,
                         QStringLiteral("Can not set SubLevel to \"") + QString::number(levels) + QStringLiteral("\"."));
    } else {
        const QSignalBlocker blocker(FPackage.cbbSubLevel);
        FPackage.cbbSubLevel->setCurrentIndex(index);
    }
    RefreshGrid();
}

void TJsonSourceView::SubLevelChanged()
{
    if (DataFile().isEmpty())
        return;
    RefreshGridThenChanged(FPackage.cbbSubLevel);
}

void TJsonSourceView::RefreshGridThenChanged(QObject* sender)
{
    // The grid is asked for first: the change's refresh of the options reads
    // the same file after it, on the same thread, and the page shows sooner.
    RefreshGrid();
    Changed(sender);
}

void TJsonSourceView::RefreshGrid()
{
    const QString fileName = DataFile();
    // The grid is asked for only on the file whose tree is shown, since the value node path comes
    // from that tree.
    if (fileName.isEmpty() || !FileExists(fileName) || fileName != FShownFile)
        return;
    FPackage.lblRows->clear();
    SetBusy(true);
    FLoader.ReadGrid(fileName, FValueNodePath, SubLevel());
}

void TJsonSourceView::ShowGrid(const TJsonGridPreview& preview)
{
    // A grid that arrives means the reading succeeded, so its earlier failure no longer counts for
    // CheckInput or the show-once rule.
    FFailure.clear();
    FPackage.lblValueNode->setText(preview.ValueNodeText);
    FPackage.lblRows->setText(preview.RowsText());
    FGrid.SetPreview(preview);
    const int pointSize = FPackage.grdSheet->font().pointSize();
    for (int column = 0; column < FGrid.columnCount(); ++column) {
        QStringList cells;
        for (int row = 0; row < FGrid.rowCount(); ++row)
            cells.append(FGrid.index(row, column).data().toString());
        const QString header = FGrid.headerData(column, Qt::Horizontal).toString();
        FPackage.grdSheet->setColumnWidth(column, PreviewColumnWidth(pointSize, header, cells));
    }
}

void TJsonSourceView::ShowFailure(const QString& message)
{
    // Checked before FFailure is set, since the new message would otherwise always match itself.
    const bool known = IsKnownFailure(message);
    // Kept before the message box: its event loop may deliver the other
    // reading's failure meanwhile.
    FFailure = message;
    if (!known)
        ShowCheckMessage(*FPackage.edtDataFile, message);
}

void TJsonSourceView::SetRefreshFailure(const QString& message)
{
    // An empty message marks success and is never shown; known is taken before FRefreshFailure
    // changes, for the same reason as in ShowFailure.
    const bool known = message.isEmpty() || IsKnownFailure(message);
    FRefreshFailure = message;
    if (!known)
        ShowCheckMessage(*FPackage.edtDataFile, message);
}

bool TJsonSourceView::IsKnownFailure(const QString& message) const
{
    // The grid and the options' refresh read the same records and fail
    // alike: the page shows such a failure once.
    return message == FFailure || message == FRefreshFailure;
}

void TJsonSourceView::ShowAs()
{
    const bool tree = FPackage.cbbShowAs->currentText() == QLatin1String("Struct");
    FPackage.tvNodes->setVisible(tree);
    FPackage.edtFileContent->setVisible(!tree);
}

void TJsonSourceView::SetBusy(bool busy)
{
    for (QWidget* widget : {static_cast<QWidget*>(FPackage.tvNodes), static_cast<QWidget*>(FPackage.grdSheet)}) {
        if (busy)
            widget->setCursor(Qt::BusyCursor);
        else
            widget->unsetCursor();
    }
}

bool TJsonSourceView::CheckInput()
{
    if (!FPackage.edtDataFile->isEnabled())
        return true;
    const QString fileName = DataFile();
    QString message;
    // The first message found wins: no name, a missing file, the reading's failure, then the
    // options' failure; an empty last one passes.
    if (fileName.isEmpty())
        message = QStringLiteral("Please select data file.");
    else if (!FileExists(fileName))
        message = MissingFileMessage(fileName);
    else if (!FFailure.isEmpty())
        message = FFailure;
    else
        message = FRefreshFailure;
    if (message.isEmpty())
        return true;
    ShowCheckMessage(*FPackage.edtDataFile, message);
    return false;
}

}  // namespace quillmar::ui
