#pragma once

#include "ui/wizard/DataConvertController.h"

namespace quillmar {
class TConvertSessionObjectFactory;
}

namespace quillmar::ui {

class TSourceController;

// The controller of a session's sources; it creates the controllers of its
// items by the class names the session object factory gives.
class TSourceSetController : public TDataConvertController {
public:
    // The source controller of the one item, or of the first file of a
    // set; nothing when the items are not files.
    virtual TSourceController* ItemSourceController() const = 0;
    // The item's own controller refreshes the item's options.
    void RefreshOptions(std::function<void()> then) override;

protected:
    explicit TSourceSetController(const TConvertSessionObjectFactory& factory) : FFactory(factory) {}
    const TConvertSessionObjectFactory& Factory() const { return FFactory; }
    // A new source controller of the type, listened to by this controller.
    TSourceController& AddSourceController(const QString& sourceType, const QString& setType);

private:
    const TConvertSessionObjectFactory& FFactory;
};

// One source: its controller shares this controller's package.
class T1ItemSourceSetController : public TSourceSetController {
public:
    explicit T1ItemSourceSetController(const TConvertSessionObjectFactory& factory) : TSourceSetController(factory) {}

    void SetOptions(TDataConvertModel& options) override;
    TSourceController* ItemSourceController() const override { return FSource; }

protected:
    void InitUIForSubControllers() override;

private:
    TSourceController* FSource = nullptr;
};

// A set of sources: the chooser's controller (the folder page) and, for
// file sources, the controller of the first file, which follows the folder.
class TNItemSourceSetController : public TSourceSetController {
public:
    explicit TNItemSourceSetController(const TConvertSessionObjectFactory& factory) : TSourceSetController(factory) {}

    void SetOptions(TDataConvertModel& options) override;
    TSourceController* ItemSourceController() const override { return FFirstFile; }
    TDataConvertController& ChoiceController() const { return *FChoice; }

protected:
    void InitUIForSubControllers() override;

private:
    // The chooser's items changed: the first-file page shows the new first.
    void FolderChanged();

    TDataConvertController* FChoice = nullptr;
    TSourceController* FFirstFile = nullptr;
};

}  // namespace quillmar::ui
