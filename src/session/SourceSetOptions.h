#pragma once

#include "session/DataConvertModel.h"
#include "session/SourceOptions.h"
#include "session/SourceSetChoiceOptions.h"

#include <memory>

namespace quillmar {

class TConvertSessionObjectFactory;

// The sources of a session: one item's source options, and for a set the
// chooser that points them at each item in turn.
class TSourceSetOptions : public TDataConvertModel {
public:
    TSourceSetOptions(QString sourceType, TConvertSessionObjectFactory& factory);

    const QString& SourceType() const { return FSourceType; }
    TSourceOptions& ItemOptions() const { return *FItemOptions; }

    // The source texts of the items that converted without errors; answers
    // what could not be done with them, one message for each item concerned.
    virtual QStringList AfterConvert(const QStringList& /*sourceTexts*/) { return {}; }
    virtual void SelectItem(int index) = 0;
    virtual int ItemCount() const = 0;
    virtual QString GetItemText(int index) const = 0;
    // Raises when the sources cannot be there at all (a missing folder).
    virtual void CheckSources() const {}
    // The sources as a session's description names them.
    virtual QString GetSourceDescription() const = 0;
    // The data files the items read, where the items are files.
    virtual QStringList SourceFiles() const = 0;

protected:
    TConvertSessionObjectFactory& Factory() const { return FFactory; }

private:
    QString FSourceType;
    TConvertSessionObjectFactory& FFactory;
    std::unique_ptr<TSourceOptions> FItemOptions;
};

// One source: everything goes to the item.
class T1ItemSourceSetOptions : public TSourceSetOptions {
public:
    using TSourceSetOptions::TSourceSetOptions;

    void SaveToFile(const QString& fileName, const QString& sectionName) const override;
    void LoadFromFile(const QString& fileName, const QString& sectionName) override;
    bool Equals(const TDataConvertModel& other) const override;
    void AfterLoad() override;
    QString Describe() const override;

    void SelectItem(int /*index*/) override {}
    int ItemCount() const override { return 1; }
    QString GetItemText(int index) const override;
    QString GetSourceDescription() const override { return ItemOptions().GetSourceText(); }
    QStringList SourceFiles() const override;
};

// A set of sources of one type ("SetTypeNTo1" into one destination,
// "SetTypeNToN" each into its own).
class TNItemSourceSetOptions : public TSourceSetOptions {
public:
    TNItemSourceSetOptions(QString sourceType, QString setType, TConvertSessionObjectFactory& factory);

    const QString& SetType() const { return FSetType; }
    TSourceSetChoiceOptions& Chooser() const { return *FChooser; }

    void SaveToFile(const QString& fileName, const QString& sectionName) const override;
    void LoadFromFile(const QString& fileName, const QString& sectionName) override;
    bool Equals(const TDataConvertModel& other) const override;
    QString Describe() const override;

    QStringList AfterConvert(const QStringList& sourceTexts) override;
    void SelectItem(int index) override;
    // Points the item options at the item without reading it.
    void PointItemAt(int index);
    int ItemCount() const override;
    QString GetItemText(int index) const override;
    void CheckSources() const override { FChooser->CheckLocation(); }
    QString GetSourceDescription() const override { return FChooser->Location(); }
    QStringList SourceFiles() const override;

private:
    QString FSetType;
    std::unique_ptr<TSourceSetChoiceOptions> FChooser;
};

}  // namespace quillmar
