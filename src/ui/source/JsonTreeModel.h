#pragma once

#include "ui/source/JsonTreeRoot.h"

#include <QAbstractItemModel>

#include <memory>
#include <vector>

namespace quillmar::ui {

// The JSON file as a tree of nodes: the root "[]" or "{}", member names,
// "{}" for each object of an array (at most ten, then one "..." node for
// the rest). Children are made when a view first asks for them
// (canFetchMore / fetchMore), from the values the root holds.
//
// An array that a record holds (a member below some "{}" element) has a
// first child "every record's <name>": choosing the array itself reads one
// record's elements, choosing that node reads the elements of every record,
// one row each, with the records' members beside them. It sits where the
// user looks for the array's contents, so it is found without knowing the
// path notation; a context menu would hide it.
class TJsonTreeModel : public QAbstractItemModel {
public:
    static constexpr int ShownElements = TJsonTreeRoot::ShownRecords;

    explicit TJsonTreeModel(QObject* parent = nullptr);
    ~TJsonTreeModel() override;

    // Replaces the tree by one root node (none for an empty root text).
    void SetRoot(TJsonTreeRoot root);
    void Clear();

    QModelIndex RootIndex() const;
    // The value node path of a node: the root's text, then "|" and the key
    // for a member, "^" and the index for an element ("{}" or "...").
    // For an "every record's" node, the path of its array with "^*" for
    // every element passed on the way.
    QString PathOf(const QModelIndex& index) const;
    // Makes the node's children now (as expanding it does).
    void LoadChildren(const QModelIndex& index);

    // Where walking a saved value node path ended: the node reached and,
    // when the path names a node the file lacks, the message saying which.
    struct TWalk {
        QModelIndex Node;
        QString Message;
    };
    // Follows the path from the root, making children on the way; every
    // node passed is listed in Passed (for the view to expand). "^*" goes
    // through the first shown element from which the rest of the path can
    // be followed, and ends on the "every record's" node of the array.
    TWalk Walk(const QString& path, QModelIndexList* passed = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct TNode;
    TNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(TNode* node) const;
    // The node's children as they would be made, without making them.
    std::vector<std::unique_ptr<TNode>> ChildrenOf(TNode& node) const;
    bool OffersEveryRecord(const TNode& node) const;
    struct TStep;
    TWalk Follow(TNode* node, const std::vector<TStep>& steps, size_t from, QModelIndexList& passed);

    TJsonTreeRoot FRoot;
    std::unique_ptr<TNode> FTop;
};

}  // namespace quillmar::ui
