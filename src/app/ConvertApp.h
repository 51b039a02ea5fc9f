#pragma once

#include "app/App.h"
#include "session/SessionObjectFactory.h"

namespace quillmar {


// The base of conversion programs: owns the session object factory.
class TConvertApp : public TApp {
public:
    ~TConvertApp() override;

    // Raises "TConvertApp not create." when there is no instance.
    static TConvertApp& ConvertInstance();

    // The process-wide session object factory.
    TSessionObjectFactory& SessionObjectFactory() const { return *FSessionObjectFactory; }
    virtual bool UseStandardDateTimeText() const { return false; }

protected:
    using TApp::TApp;

    // The second half of construction, once the object's own class is
    // complete so the virtual operations below reach it.
    void Initialize();

    virtual std::unique_ptr<TSessionObjectFactory> CreateSessionObjectFactory() = 0;
    virtual void CreateObjects() = 0;

private:
    std::unique_ptr<TSessionObjectFactory> FSessionObjectFactory;
};

}  // namespace quillmar
