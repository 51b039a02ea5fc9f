#pragma once

#include "json/JsonValue.h"

#include <QString>

#include <atomic>
#include <memory>
#include <vector>

namespace quillmar::ui {

// What the source page's tree starts from, read without going through the
// whole file when the file is a list of records: the root's text and the
// parsed values below it.
//
// A root "[]" (a JSON array document, one object per line, or objects over
// several lines) holds its first records, at most ShownRecords + 1, so the
// tree can tell that more follow. A root "{}" holds the whole document.
struct TJsonTreeRoot {
    static constexpr int ShownRecords = 10;

    QString Text;
    // The document of a "{}" root; null for an empty file.
    std::shared_ptr<const TdwsJSONValue> Document;
    std::vector<std::shared_ptr<const TdwsJSONValue>> Records;

    bool IsRecordList() const { return Text == QLatin1String("[]"); }

    // Reads the file's start (or, for a "{}" root, the whole document).
    // Raises the parser's error for text that is not JSON, EInOutError for
    // a file that cannot be read; answers an empty root when cancel is set
    // before it is done.
    static TJsonTreeRoot ForFile(const QString& fileName, const std::atomic<bool>& cancel);
};

}  // namespace quillmar::ui
