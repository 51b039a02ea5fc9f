#include "ui/source/JsonTreeModel.h"

#include <QStringList>

namespace quillmar::ui {

namespace {

const QString ElementText = QStringLiteral("{}");
const QString MoreText = QStringLiteral("...");

bool IsElementText(const QString& text)
{
    return text == ElementText || text == MoreText;
}

bool StartsWithObject(const TdwsJSONValue& array)
{
    return array.ElementCount() > 0 && array.Elements(0)->Kind() == TdwsJSONValueKind::Object;
}

}  // namespace

struct TJsonTreeModel::TNode {
    QString Text;
    // The value below the node; null for the "[]" root and the "..." node.
    const TdwsJSONValue* Value = nullptr;
    TNode* Parent = nullptr;
    int Row = 0;
    bool Loaded = false;
    std::vector<std::unique_ptr<TNode>> Children;
};

TJsonTreeModel::TJsonTreeModel(QObject* parent) : QAbstractItemModel(parent), FTop(std::make_unique<TNode>()) {}

TJsonTreeModel::~TJsonTreeModel() = default;

void TJsonTreeModel::Clear()
{
    SetRoot({});
}

void TJsonTreeModel::SetRoot(TJsonTreeRoot root)
{
    beginResetModel();
    FRoot = std::move(root);
    FTop = std::make_unique<TNode>();
    FTop->Loaded = true;
    if (!FRoot.Text.isEmpty()) {
        auto node = std::make_unique<TNode>();
        node->Text = FRoot.Text;
        node->Value = FRoot.Document.get();
        node->Parent = FTop.get();
        FTop->Children.push_back(std::move(node));
    }
    endResetModel();
}

QModelIndex TJsonTreeModel::RootIndex() const
{
    return FTop->Children.empty() ? QModelIndex() : createIndex(0, 0, FTop->Children.front().get());
}

TJsonTreeModel::TNode* TJsonTreeModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TNode*>(index.internalPointer()) : FTop.get();
}

QModelIndex TJsonTreeModel::IndexOf(TNode* node) const
{
    return node == FTop.get() ? QModelIndex() : createIndex(node->Row, 0, node);
}

QString TJsonTreeModel::PathOf(const QModelIndex& index) const
{
    QString path;
    for (const TNode* node = NodeOf(index); node != FTop.get(); node = node->Parent) {
        if (node->Parent == FTop.get())
            path.prepend(node->Text);
        else if (IsElementText(node->Text))
            path.prepend(QLatin1Char('^') + QString::number(node->Row));
        else
            path.prepend(QLatin1Char('|') + node->Text);
    }
    return path;
}

std::vector<std::unique_ptr<TJsonTreeModel::TNode>> TJsonTreeModel::ChildrenOf(TNode& node) const
{
    std::vector<std::unique_ptr<TNode>> children;
    const auto add = [&](const QString& text, const TdwsJSONValue* value) {
        auto child = std::make_unique<TNode>();
        child->Text = text;
        child->Value = value;
        child->Parent = &node;
        child->Row = static_cast<int>(children.size());
        children.push_back(std::move(child));
    };
    // Elements beyond the first ten are one "..." node.
    const auto addElements = [&](int count, const auto& element) {
        for (int i = 0; i < count && i < ShownElements; ++i)
            add(ElementText, element(i));
        if (count > ShownElements)
            add(MoreText, nullptr);
    };
    const bool recordRoot = node.Parent == FTop.get() && FRoot.IsRecordList();
    if (recordRoot) {
        addElements(static_cast<int>(FRoot.Records.size()),
                    [&](int i) { return FRoot.Records[static_cast<size_t>(i)].get(); });
    } else if (!node.Value) {
        return children;
    } else if (node.Value->Kind() == TdwsJSONValueKind::Object) {
        for (const TdwsJSONPair& pair : static_cast<const TdwsJSONObject*>(node.Value)->Pairs())
            add(pair.Name().toString(), pair.Value());
    } else if (node.Value->Kind() == TdwsJSONValueKind::Array && StartsWithObject(*node.Value)) {
        addElements(node.Value->ElementCount(), [&](int i) { return node.Value->Elements(i); });
    }
    return children;
}

void TJsonTreeModel::LoadChildren(const QModelIndex& index)
{
    if (canFetchMore(index))
        fetchMore(index);
}

bool TJsonTreeModel::canFetchMore(const QModelIndex& parent) const
{
    return !NodeOf(parent)->Loaded;
}

void TJsonTreeModel::fetchMore(const QModelIndex& parent)
{
    TNode* node = NodeOf(parent);
    if (node->Loaded)
        return;
    std::vector<std::unique_ptr<TNode>> children = ChildrenOf(*node);
    node->Loaded = true;
    if (children.empty())
        return;
    beginInsertRows(parent, 0, static_cast<int>(children.size()) - 1);
    node->Children = std::move(children);
    endInsertRows();
}

bool TJsonTreeModel::hasChildren(const QModelIndex& parent) const
{
    TNode* node = NodeOf(parent);
    if (node->Loaded)
        return !node->Children.empty();
    return !ChildrenOf(*node).empty();
}

QModelIndex TJsonTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const TNode* node = NodeOf(parent);
    if (column != 0 || row < 0 || row >= static_cast<int>(node->Children.size()))
        return {};
    return createIndex(row, 0, node->Children[static_cast<size_t>(row)].get());
}

QModelIndex TJsonTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    return IndexOf(NodeOf(child)->Parent);
}

int TJsonTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(NodeOf(parent)->Children.size());
}

int TJsonTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TJsonTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return NodeOf(index)->Text;
}

QString TJsonTreeModel::StepToElement(TNode*& node, const QString& key, int index, QModelIndexList* passed)
{
    LoadChildren(IndexOf(node));
    const int count = static_cast<int>(node->Children.size());
    if (index < 0 || index >= count)
        return QStringLiteral("Node \"%1\" child count is %2, index is %3").arg(key).arg(count).arg(index);
    node = node->Children[static_cast<size_t>(index)].get();
    if (passed)
        passed->append(IndexOf(node));
    return {};
}

TJsonTreeModel::TWalk TJsonTreeModel::Walk(const QString& path, QModelIndexList* passed)
{
    if (FTop->Children.empty())
        return {};
    TNode* node = FTop->Children.front().get();
    if (passed)
        passed->append(IndexOf(node));
    const QStringList parts = path.split(QLatin1Char('|'));
    for (qsizetype p = 0; p < parts.size(); ++p) {
        QStringList indexes = parts[p].split(QLatin1Char('^'));
        const QString key = indexes.takeFirst();
        // The first part is the root itself.
        if (p > 0 && !key.isEmpty() && key != ElementText && key != QLatin1String("[]")) {
            LoadChildren(IndexOf(node));
            const auto found = std::find_if(node->Children.begin(), node->Children.end(),
                                             [&](const auto& child) { return child->Text == key; });
            if (found == node->Children.end())
                return {IndexOf(node), QStringLiteral("Node: \"%1\" not exists.").arg(key)};
            node = found->get();
            if (passed)
                passed->append(IndexOf(node));
        }
        for (const QString& indexText : indexes) {
            bool isNumber = false;
            const int index = indexText.toInt(&isNumber);
            const QString message = StepToElement(node, key, isNumber ? index : -1, passed);
            if (!message.isEmpty())
                return {IndexOf(node), message};
        }
    }
    LoadChildren(IndexOf(node));
    return {IndexOf(node), {}};
}

}  // namespace quillmar::ui
