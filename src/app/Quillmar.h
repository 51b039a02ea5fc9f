#pragma once

#include "app/JsonToDB.h"

namespace quillmar {

// The program: JSON into the destination database.
class TQuillmar : public TJsonToDB {
public:
    // The application instance, created on the first call from the running
    // executable and its command-line parameters.
    static TQuillmar& Instance();

private:
    using TJsonToDB::TJsonToDB;
};

}  // namespace quillmar
