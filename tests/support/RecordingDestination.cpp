/*
 * A fake destination for session tests. TRecordingDestOptions, registered as TableDestOptions,
 * gives the session a TRecordingWriter that appends each finished record to one static
 * TWriterScript. Tests reset that script and read it afterwards, and set its Fail fields to make
 * SetValue, Write or AfterWork raise.
 */
#include "support/RecordingDestination.h"

#include "foundation/ClassRegistry.h"
#include "foundation/Exceptions.h"

namespace quillmar::test {

QStringList TRecordingWriter::FieldNames() const
{
    QStringList names;
    // FieldCount names F0, F1 and so on: the default 100 gives F0 to F99.
    for (int i = 0; i < FScript.FieldCount; ++i)
        names << QStringLiteral("F%1").arg(i);
    return names;
}

void TRecordingWriter::AfterWork()
{
    ++FScript.AfterWorkCalls;
    if (FScript.FailAfterWork)
        throw Exception(QStringLiteral("commit failed"));
}

void TRecordingWriter::SetValue(int /*columnIndex*/, const QString& text)
{
    if (!FScript.FailSetValueOn.isEmpty() && text == FScript.FailSetValueOn)
        throw Exception(QStringLiteral("value refused: ") + text);
    FRecord << text;
}

void TRecordingWriter::Write()
{
    // An empty trigger is skipped, so a record with no values never fails here even though
    // value(0) returns an empty text.
    if (!FScript.FailWriteWhenFirstValueIs.isEmpty() && FRecord.value(0) == FScript.FailWriteWhenFirstValueIs)
        throw Exception(QStringLiteral("ORA-00001: unique constraint violated"));
    FScript.Written << FRecord;
}

TWriterScript& TRecordingDestOptions::Script()
{
    static TWriterScript script;
    return script;
}

void TRecordingDestOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    TMyIniFile(fileName).WriteString(sectionName, QStringLiteral("DestTable"), DestTable);
}

void TRecordingDestOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    DestTable = TMyIniFile(fileName).ReadString(sectionName, QStringLiteral("DestTable"), QString());
}

bool TRecordingDestOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TRecordingDestOptions>(other);
    return that && DestTable == that->DestTable && TDestOptions::Equals(other);
}

void TRecordingDestOptions::ChooseWriter()
{
    SetWriter(std::make_unique<TRecordingWriter>(Script()));
}

void UseRecordingDestOptions()
{
    // Resets the script before registering, so counts and records never carry over from an earlier
    // test.
    TRecordingDestOptions::Script() = TWriterScript();
    TClassRegistry::RegisterClass<TRecordingDestOptions>(QStringLiteral("TableDestOptions"));
}

}  // namespace quillmar::test
