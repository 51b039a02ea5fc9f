#include "json/JsonFormatDetector.h"

#include "foundation/BlockTextReader.h"
#include "foundation/StringUtil.h"
#include "json/JsonObjectReaderLines.h"
#include "json/JsonTextUtil.h"

namespace quillmar {

namespace {

bool IsOneLineObject(const QString& line)
{
    return line.startsWith(QLatin1Char('{'))
           && (line.endsWith(QLatin1Char('}')) || line.endsWith(QLatin1String("},")));
}

}  // namespace

bool TJsonFormatDetector::IsOneLineFormat(const QString& fileName) const
{
    TBlockTextReader reader(TBlockTextReader::SampleBlockSize);
    reader.Open(fileName);
    const QString first = Trim(ReadNextContentLine(reader));
    if (first.isEmpty())
        return true;
    // Only the first record decides: any later line may be broken, and is
    // reported when it is read. A single object is a whole document.
    return IsOneLineObject(first) && !ReadNextContentLine(reader).isEmpty();
}

bool TJsonFormatDetector::IsMultipleLineFormat(const QString& fileName) const
{
    TBlockTextReader reader(TBlockTextReader::SampleBlockSize);
    reader.Open(fileName);
    if (ReadNextContentLine(reader) != QLatin1String("{"))
        return false;
    int count = 1;
    while (reader.HasMore() && count < MultipleLineSampleLines) {
        const QString line = TrimRight(ReadLineWithoutBom(reader));
        if (IsCommentLine(line))
            continue;
        if (IsObjectClosingLine(line) && ReadNextContentLine(reader) == QLatin1String("{"))
            return true;
        ++count;
    }
    return false;
}

}  // namespace quillmar
