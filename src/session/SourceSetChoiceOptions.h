#pragma once

#include "session/DataConvertModel.h"

#include <QStringList>

namespace quillmar {

class TSourceOptions;

// Chooses the items of a source set (the files of a folder, say) and
// points one item's source options at each in turn.
class TSourceSetChoiceOptions : public TDataConvertModel {
public:
    // The name shown for an item; the path itself by default.
    virtual QString ItemName(const QString& path) const { return path; }
    // The path of a named item; the name itself by default.
    virtual QString ItemPath(const QString& name) const { return name; }
    virtual QString FirstItem() const = 0;
    virtual int ItemCount() const = 0;
    // Points the item source options at item `index`.
    virtual void SelectItem(TSourceOptions& itemOptions, int index) = 0;
    virtual int IndexOfItem(const QString& name) const = 0;
    virtual QStringList ItemNames() const = 0;
    virtual QString Location() const = 0;
    // Raises when the place the items come from is missing, so a run does
    // not pass for one that found nothing to do.
    virtual void CheckLocation() const {}
    // The table an item imports into when every item has its own table.
    virtual QString ItemTableName(const QString& path) const { return path; }
    // Called with the items a run has converted; answers what could not be
    // done with them, one message for each item concerned.
    virtual QStringList AfterConvert(const QStringList& /*paths*/) { return {}; }
};

}  // namespace quillmar
