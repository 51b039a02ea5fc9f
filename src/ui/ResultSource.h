#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quillmar {
class TDBHelper;
class TDbConnection;
}  // namespace quillmar

namespace quillmar::ui {

// The one table a result's rows come from, so that edits of the rows can
// be written back: each field's column and the fields of a key that names
// exactly one row. A result that cannot be written back safely says why.
struct TResultSource {
    QString Schema;
    QString Table;
    // The table's column under each field, in field order.
    QStringList Columns;
    // The fields of the key, in key order.
    QList<int> KeyFields;
    // Why the result is read-only; empty when it can be edited.
    QString ReadOnlyReason;

    bool Editable() const { return ReadOnlyReason.isEmpty(); }
};

// What the text of a select reads: the one table and its columns and key
// from the catalogue, or why the rows cannot be written back (a join, a
// subquery, grouping, a column that is an expression or renamed, no key).
// Asks the catalogue, so it runs before the select opens.
TResultSource DescribeResultSource(const QString& selectText, TDbConnection& connection, const TDBHelper& helper);

// Matches the opened result's fields to the table's columns and key: a
// field that is not one of the columns, or a key column missing from the
// fields, makes the result read-only.
void MatchResultFields(TResultSource& source, const QStringList& fieldNames);

}  // namespace quillmar::ui
