/*
 * Presents a parsed JSON document as a one-column Qt item model whose nodes are built only when a
 * view or a walk asks for them. An invisible top node holds the single root node; each node owns
 * its children and points to its parent, and every index carries its node as internal pointer.
 * PathOf writes a node as a path of '|' members and '^' element indexes, and Walk reads such a
 * path back, descending through Follow and loading children on the way. SetRoot replaces the whole
 * tree with a model reset.
 */
#include "ui/source/JsonTreeModel.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace quillmar::ui {

namespace {

// Text of an element node; Walk, as with "[]", takes no member step for it as a path key.
const QString ElementText = QStringLiteral("{}");
const QString MoreText = QStringLiteral("...");
const QString EveryRecordText = QStringLiteral("every record's %1");

// Only such arrays list their elements as nodes: an array of numbers, or one whose first element
// is a string, gets no children.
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
    // The index among the array's elements of a "{}" or "..." node, -1 for
    // any other node.
    int Element = -1;
    // The "every record's" node of an array.
    bool EveryRecord = false;
    // Set once the children are built, even when there are none, so they are built only once.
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
    // The new root is stored before any node takes a pointer into its document; the old nodes go
    // inside the reset, while views hold no index to them.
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

// Example: member "name" of element 2 of array "data" in a "{}" root gives "{}|data^2|name"; from
// the every-record node below array "tags" of such an element, each element index becomes "*" and
// the path ends at "tags", as in "{}|data^*|tags".
QString TJsonTreeModel::PathOf(const QModelIndex& index) const
{
    const TNode* node = NodeOf(index);
    const bool every = node->EveryRecord;
    if (every)
        node = node->Parent;
    QString path;
    for (; node != FTop.get(); node = node->Parent) {
        if (node->Parent == FTop.get())
            path.prepend(node->Text);
        else if (node->Element >= 0)
            path.prepend(QLatin1Char('^') + (every ? QStringLiteral("*") : QString::number(node->Element)));
        else
            path.prepend(QLatin1Char('|') + node->Text);
    }
    return path;
}

// Only an array that is not itself an element and lies below some element offers the node: "tags"
// under element 0 of "data" does, "data" directly under the root does not.
bool TJsonTreeModel::OffersEveryRecord(const TNode& node) const
{
    if (!node.Value || node.Value->Kind() != TdwsJSONValueKind::Array || node.Element >= 0)
        return false;
    for (const TNode* above = node.Parent; above; above = above->Parent) {
        if (above->Element >= 0)
            return true;
    }
    return false;
}

// Builds the children without attaching them; hasChildren uses the list only to see whether it is
// empty.
std::vector<std::unique_ptr<TJsonTreeModel::TNode>> TJsonTreeModel::ChildrenOf(TNode& node) const
{
    std::vector<std::unique_ptr<TNode>> children;
    const auto add = [&](const QString& text, const TdwsJSONValue* value, int element = -1) {
        auto child = std::make_unique<TNode>();
        child->Text = text;
        child->Value = value;
        child->Parent = &node;
        child->Row = static_cast<int>(children.size());
        child->Element = element;
        children.push_back(std::move(child));
    };
    if (OffersEveryRecord(node)) {
        // The every-record node comes first, at row 0, so element nodes follow it; Follow counts
        // elements by Element, not by row.
        add(EveryRecordText.arg(node.Text), nullptr);
        children.back()->EveryRecord = true;
    }
    // Elements beyond the first ten are one "..." node.
    const auto addElements = [&](int count, const auto& element) {
        for (int i = 0; i < count && i < ShownElements; ++i)
            add(ElementText, element(i), i);
        if (count > ShownElements)
            add(MoreText, nullptr, ShownElements);
    };
    // When the root stands for a list of records, its children come from FRoot.Records instead of
    // its value.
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
    // Scalars and arrays that do not start with an object fall through to here with no children.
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
    // Marked loaded before the empty check, so a childless node is not built again.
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
    // An unloaded node builds a throwaway list to answer, so only nodes that will get children
    // show an expander.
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

// One step of a value node path: a member, an element (Index; -1 for an
// index that is no number), every element, or the "every record's" node
// that ends a path through every element.
struct TJsonTreeModel::TStep {
    enum class TKind { Member, Element, EveryElement, EveryRecordNode };
    TKind Kind;
    QString Key;
    int Index = 0;
};

// Example: "{}|data^*|tags" gives a member step "data", an every-element step, a member step
// "tags" and, since a step takes every element, a closing step to the every-record node of "tags".
TJsonTreeModel::TWalk TJsonTreeModel::Walk(const QString& path, QModelIndexList* passed)
{
    if (FTop->Children.empty())
        return {};
    using TKind = TStep::TKind;
    std::vector<TStep> steps;
    const QStringList parts = path.split(QLatin1Char('|'));
    for (qsizetype p = 0; p < parts.size(); ++p) {
        QStringList indexes = parts[p].split(QLatin1Char('^'));
        const QString key = indexes.takeFirst();
        // The first part is the root itself.
        if (p > 0 && !key.isEmpty() && key != ElementText && key != QLatin1String("[]"))
            steps.push_back({TKind::Member, key});
        for (const QString& indexText : indexes) {
            bool isNumber = false;
            // An index that is not a number becomes -1, which Follow reports as out of range.
            const int index = indexText.toInt(&isNumber);
            if (indexText == QLatin1String("*"))
                steps.push_back({TKind::EveryElement, key});
            else
                steps.push_back({TKind::Element, key, isNumber ? index : -1});
        }
    }
    if (std::any_of(steps.begin(), steps.end(), [](const TStep& step) { return step.Kind == TKind::EveryElement; }))
        steps.push_back({TKind::EveryRecordNode, steps.back().Key});
    TNode* root = FTop->Children.front().get();
    QModelIndexList followed{IndexOf(root)};
    const TWalk walk = Follow(root, steps, 0, followed);
    if (passed)
        passed->append(followed);
    return walk;
}

// Each step loads the current node's children and picks the next node; a step that cannot be taken
// answers the node reached so far with a message. Passed gathers every node gone through, for the
// page to expand.
TJsonTreeModel::TWalk TJsonTreeModel::Follow(TNode* node, const std::vector<TStep>& steps, size_t from,
                                             QModelIndexList& passed)
{
    using TKind = TStep::TKind;
    for (size_t s = from; s < steps.size(); ++s) {
        const TStep& step = steps[s];
        LoadChildren(IndexOf(node));
        std::vector<TNode*> elements;
        // Element nodes are collected by Element, which leaves the every-record node out, so an
        // index counts elements rather than rows.
        for (const auto& child : node->Children) {
            if (child->Element >= 0)
                elements.push_back(child.get());
        }
        TNode* next = nullptr;
        if (step.Kind == TKind::Member || step.Kind == TKind::EveryRecordNode) {
            const auto found = std::find_if(node->Children.begin(), node->Children.end(), [&](const auto& child) {
                if (step.Kind == TKind::EveryRecordNode)
                    return child->EveryRecord;
                // A member must be a plain named node, so element, "..." and every-record nodes
                // never match a key.
                return child->Element < 0 && !child->EveryRecord && child->Text == step.Key;
            });
            if (found == node->Children.end()) {
                const QString name = step.Kind == TKind::Member ? step.Key : EveryRecordText.arg(step.Key);
                return {IndexOf(node), QStringLiteral("Node: \"%1\" not exists.").arg(name)};
            }
            next = found->get();
        } else if (step.Kind == TKind::Element) {
            const int count = static_cast<int>(elements.size());
            if (step.Index < 0 || step.Index >= count)
                return {IndexOf(node), QStringLiteral("Node \"%1\" child count is %2, index is %3")
                                           .arg(step.Key)
                                           .arg(count)
                                           .arg(step.Index)};
            next = elements[static_cast<size_t>(step.Index)];
        } else {
            // Any shown element will do: the first from which the rest of
            // the path leads somewhere, else the first element's failure.
            std::optional<std::pair<TWalk, QModelIndexList>> firstFailure;
            // Each element tries the remaining steps itself, so a success returns at once with
            // that element's nodes appended.
            for (TNode* element : elements) {
                QModelIndexList tried{IndexOf(element)};
                const TWalk walk = Follow(element, steps, s + 1, tried);
                if (walk.Message.isEmpty()) {
                    passed.append(tried);
                    return walk;
                }
                if (!firstFailure)
                    firstFailure.emplace(walk, tried);
            }
            if (!firstFailure)
                return {IndexOf(node), QStringLiteral("Node \"%1\" child count is 0, index is *").arg(step.Key)};
            passed.append(firstFailure->second);
            return firstFailure->first;
        }
        node = next;
        passed.append(IndexOf(node));
    }
    // The node reached gets its children too, so expanding it shows them at once.
    LoadChildren(IndexOf(node));
    return {IndexOf(node), {}};
}

}  // namespace quillmar::ui
