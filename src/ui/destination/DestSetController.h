#pragma once

#include "ui/wizard/DataConvertController.h"

class QWidget;

namespace quillmar {
class TConvertSessionObjectFactory;
class TDBDictionary;
class TDBObjectFactory;
class TSourceOptions;
class TSourceSetOptions;
}  // namespace quillmar

namespace quillmar::ui {

// The controller of one destination's options. It knows the target
// database (for its dictionary) and the source it is fed from (for the
// table named like the source and for new tables sampled from it).
class TDestController : public TDataConvertController {
public:
    // Both before SetOptions; neither is owned.
    void SetTarget(TDBObjectFactory* target) { FTarget = target; }
    void SetSource(TSourceOptions& source) { FSource = &source; }

    // The source changed: choose the destination that goes with it.
    virtual void SourceChanged() {}
    // Shows what the destination holds now.
    virtual void ViewResult(QWidget* /*parent*/) {}

protected:
    // The target while it is connected; nothing otherwise.
    TDBObjectFactory* ConnectedTarget() const;
    TDBDictionary* Dictionary() const;
    TSourceOptions* Source() const { return FSource; }

private:
    TDBObjectFactory* FTarget = nullptr;
    TSourceOptions* FSource = nullptr;
};

// The controller of a session's destinations.
class TDestSetController : public TDataConvertController {
public:
    // The sources feed the destinations; set before SetOptions.
    void SetSourceSetOptions(TSourceSetOptions& sources) { FSources = &sources; }

    virtual void SourceChanged() = 0;
    virtual void ViewResult(QWidget* parent) = 0;

protected:
    TSourceSetOptions& SourceSetOptions() const;

private:
    TSourceSetOptions* FSources = nullptr;
};

// One destination: its controller, made by the class name the session
// object factory gives for the destination type, shares this package.
class T1ItemDestSetController : public TDestSetController {
public:
    T1ItemDestSetController(const TConvertSessionObjectFactory& factory, TDBObjectFactory* target)
        : FFactory(factory), FTarget(target)
    {
    }

    void SetOptions(TDataConvertModel& options) override;
    void SourceChanged() override;
    void ViewResult(QWidget* parent) override;
    TDestController& ItemController() const { return *FDest; }

protected:
    void InitUIForSubControllers() override;

private:
    const TConvertSessionObjectFactory& FFactory;
    TDBObjectFactory* FTarget;
    TDestController* FDest = nullptr;
};

}  // namespace quillmar::ui
