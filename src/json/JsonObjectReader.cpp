/*
 * Chooses a reader for a file's layout, and gives every reader a shared rewind and a way to reach
 * a record by its number, built only on the virtual HasNext and ReadNext.
 */
#include "json/JsonObjectReader.h"

#include "json/JsonFormatDetector.h"
#include "json/JsonObjectReaderLines.h"
#include "json/JsonObjectReaderWhole.h"

namespace quillmar {

std::unique_ptr<TJsonObjectReader> TJsonObjectReader::CreateForFile(const QString& fileName)
{
    TJsonFormatDetector detector;
    if (detector.IsOneLineFormat(fileName))
        return std::make_unique<TOneLineJsonObjectReader>(fileName);
    if (detector.IsMultipleLineFormat(fileName))
        return std::make_unique<TMultipleLineJsonObjectReader>(fileName);
    return std::make_unique<TWholeJsonObjectReader>(fileName);
}

bool TJsonObjectReader::IsLineBased() const
{
    return false;
}

void TJsonObjectReader::Rewind()
{
    FRecordIndex = 0;
    FRecord.Clear();
}

bool TJsonObjectReader::MoveTo(int n)
{
    Rewind();
    // The loop runs n + 1 times from a rewound reader. MoveTo(0) reads one record, making the
    // first current; MoveTo(2) reads three.
    for (int i = 0; i <= n; ++i) {
        if (!HasNext())
            return false;
        ReadNext();
    }
    return true;
}

}  // namespace quillmar
