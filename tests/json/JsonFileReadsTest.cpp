// How many bytes reading all rows of a file takes from the disk (or the page
// cache): the records once, and a pass that counts them without decoding.
// Linux tells the bytes a process read in /proc/self/io.

#include "JsonReaderTestSupport.h"

#include "foundation/BlockTextReader.h"

#include <QFile>

#include <gtest/gtest.h>

namespace quillmar::test {
namespace {

// The bytes this process has read so far, -1 where the system does not say.
qint64 BytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

struct TLayoutCase {
    const char* name;
    QByteArray head;
    // One record, its number in place of %1.
    QByteArray record;
    QByteArray separator;
    QByteArray tail;
    const char* dataItem;
    // The passes over the file's bytes: one that counts lines (for the
    // debug log, and the records of the line layouts), one that counts the
    // elements of an array, one that reads the records.
    double passes;
};

TEST(JsonFileReadsTest, RowsAreReadWithOnePassOverTheRecordsAndOneThatCountsThem)
{
    if (BytesRead() < 0)
        GTEST_SKIP() << "the system does not tell the bytes read";
    const QByteArray fields = "\"name\": \"customer %1\", \"city\": \"Lyon\", \"tags\": [\"a\", \"b\"], "
                              "\"note\": \"" + QByteArray(120, 'n') + "\"";
    const TLayoutCase cases[] = {
        {"lines", "", "{\"id\": %1, " + fields + "}", "\n", "\n", "[]", 2},
        {"pretty", "", "{\n  \"id\": %1,\n  " + fields + "\n}", "\n", "\n", "[]", 2},
        {"array", "[\n", "  {\"id\": %1, " + fields + "}", ",\n", "\n]\n", "[]", 3},
        {"data array", "{\"data\": [\n", "  {\"id\": %1, " + fields + "}", ",\n", "\n]}\n", "{}|data", 3},
    };
    constexpr int Records = 190000;
    JsonDocumentFiles files;
    for (const TLayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = c.head;
        for (int i = 0; i < Records; ++i) {
            if (i > 0)
                text += c.separator;
            text += QByteArray(c.record).replace("%1", QByteArray::number(i));
        }
        text += c.tail;
        const QString path = files.Write(text);

        const qint64 before = BytesRead();
        auto reader = JsonDocumentFiles::OpenFile(path, QString::fromLatin1(c.dataItem));
        reader->GotoIndex(1);
        EXPECT_EQ(ReadRows(*reader).size(), Records);
        const qint64 read = BytesRead() - before;

        // The first lines and the last megabyte are read for the debug log's
        // sample, the first lines again to tell the layout, and the first
        // block again when the reader goes back to the first record.
        const qint64 samples = 2 * 1048576 + 6 * TBlockTextReader::DefaultBlockSize;
        EXPECT_LE(read, static_cast<qint64>(c.passes * text.size()) + samples)
            << read << " bytes read for a file of " << text.size();
    }
}

}  // namespace
}  // namespace quillmar::test
