#pragma once

#include "app/DBConvertApp.h"

namespace quillmar {

// The base of programs whose source is JSON: there is no source database.
class TJsonToDB : public TDBConvertApp {
protected:
    using TDBConvertApp::TDBConvertApp;

    std::unique_ptr<TSessionObjectFactory> CreateSessionObjectFactory() override;
    QString InitSourceDbType() const override { return {}; }
};

}  // namespace quillmar
