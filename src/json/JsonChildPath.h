#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quillmar {

// A data-item path that goes through every record into one of its arrays:
// "^*" after a segment means "every element" where "^" and a number means
// one element. "[]^*|items" reads every element of items of every record,
// "{}|data^*|items" the same for the records of the array data, and
// "[]^*|items^*|parts" every part of every item of every record.
//
// A program that reads "^*" as an element index refuses the path ("*" is no
// number) instead of reading other rows.
struct TJsonChildPath {
    // The members leading from the document to the array of records; none
    // for the records of a line layout or a root array.
    QStringList RecordMembers;
    // Per level, the members leading from an element of the level above
    // (a record first) to the next array. The last level's array holds the
    // rows; each level above gives the rows its scalar members as parent
    // columns.
    std::vector<QStringList> Levels;

    // The path's parts, or nothing for a path without "^*". A path that
    // uses "^*" where it cannot go raises an exception naming the path.
    static std::optional<TJsonChildPath> Parse(const QString& path);

    // The name of the rows' array: the single column of scalar elements.
    const QString& RowsName() const { return Levels.back().back(); }
    // The column name of a member of the enclosing object levelsUp levels
    // above the rows (1: the object holding the rows' array).
    static QString ParentColumn(int levelsUp, QStringView member);
};

// Marks the parent columns; a member name that begins with it would
// collide with them.
inline constexpr QChar ParentColumnMark = u'^';

}  // namespace quillmar
