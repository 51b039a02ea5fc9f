#pragma once

#include "json/JsonObjectReader.h"

namespace quillmar {

// Any single JSON document, parsed in one piece at construction; a failed
// first parse gets one second attempt on the repaired text.
class TWholeJsonObjectReader final : public TJsonObjectReader {
public:
    explicit TWholeJsonObjectReader(const QString& fileName);

    void CountRecords() override;
    qint64 CurrentLine() const override;
    void ReadNext() override;

private:
    void Parse();
};

}  // namespace quillmar
