#pragma once

#include "tasks/TaskScheduler.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmar {

// A task as a crontab keeps it: a marked block of comment lines that hold
// the task's fields, one value a line and percent-encoded (so no value can
// start a line of its own), and the one cron line that runs it.
struct TCronTaskBlock {
    TScheduledTask Task;  // its definition; the run state stays unset
    QString RunRecord;    // the file the task's runs write
    QString CronLine;

    QStringList Lines() const;
};

// A crontab's text as task blocks among other lines. Other lines, and
// blocks that are not whole, are kept as they stand, in their places.
class TCrontab {
public:
    explicit TCrontab(const QString& text = QString());

    QList<TCronTaskBlock> Blocks() const;
    std::optional<TCronTaskBlock> Find(const QString& name) const;
    // Replaces the block of the same task name in its place, or appends.
    void Put(const TCronTaskBlock& block);
    // False when there is no block of that name.
    bool Remove(const QString& name);
    // The whole crontab, each line ended by a line break.
    QString Text() const;

private:
    struct TItem {
        QString ForeignLine;
        std::optional<TCronTaskBlock> Block;
    };

    QList<TItem> FItems;
};

// The block's lines parsed; empty when they are not a whole block.
std::optional<TCronTaskBlock> ParseCronBlock(const QStringList& lines);

}  // namespace quillmar
