#pragma once

#include "foundation/UserRegistry.h"

namespace quillmar::ui {

// The SQL files the query windows loaded or saved, newest first.
class TSqlMruList : public TMruList {
public:
    TSqlMruList() : TMruList(registry_keys::Quillmar + QStringLiteral("\\SqlFileList")) {}
};

}  // namespace quillmar::ui
