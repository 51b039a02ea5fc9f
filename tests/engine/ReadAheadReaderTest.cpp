#include "engine/ReadAheadReader.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"

#include <condition_variable>
#include <mutex>
#include <set>

#include <gtest/gtest.h>

using namespace quillmar;
using quillmar::test::S;

namespace {

// Rows 1..RowTotal of two columns, "id" and "name". Moving onto a row of
// BrokenRows raises after moving there, onto StuckRow raises without
// moving; the name of a row of BadNames cannot be read, that of every
// fourth row is missing (a null text). Each move is logged.
class TScriptedReader : public TDataReader {
public:
    int RowTotal = 0;
    std::set<int> BrokenRows;
    std::set<int> BadNames;
    int StuckRow = 0;
    // Filtered: FilteredValue is the upper-case ColumnValue. Plain: they
    // are the same. Viewed: the same, and handed over as views.
    enum class TValues { Filtered, Plain, Viewed };
    TValues Values = TValues::Filtered;

    void Open() override { RowNumber = RowTotal > 0 ? 1 : 0; }
    void Close() override {}
    void GotoIndex(int n) override { RowNumber = n; }
    bool HasRow() const override { return RowNumber >= 1 && RowNumber <= RowTotal; }
    void Next() override
    {
        const int next = RowNumber + 1;
        TLog::Global().Debug(S("moving to %1").arg(next));
        {
            const std::lock_guard lock(FMutex);
            ++FMoves;
        }
        FMoved.notify_all();
        if (next == StuckRow)
            throw Exception(S("stuck before row %1").arg(next));
        RowNumber = next;
        if (BrokenRows.count(next))
            throw Exception(S("row %1 is broken").arg(next));
    }
    QString ColumnName(int index) const override { return index == 0 ? S("id") : S("name"); }
    QString ColumnValue(int index) const override
    {
        if (index == 1 && BadNames.count(RowNumber))
            throw Exception(S("no name in row %1").arg(RowNumber));
        if (index == 1 && RowNumber % 4 == 0)
            return {};
        return index == 0 ? QString::number(RowNumber) : S("n%1").arg(RowNumber);
    }
    QString FilteredValue(int index) const override
    {
        return Values == TValues::Filtered ? ColumnValue(index).toUpper() : ColumnValue(index);
    }
    bool FiltersValues() const override { return Values == TValues::Filtered; }
    std::optional<QStringView> ColumnValueView(int index) const override
    {
        if (Values != TValues::Viewed || (index == 1 && BadNames.count(RowNumber)))
            return std::nullopt;
        FViewed[index] = ColumnValue(index);
        return QStringView(FViewed[index]);
    }
    int RowCount() const override { return RowTotal; }
    int ColumnCount() const override { return 2; }
    bool IsSequential() const override { return true; }
    QString Description() const override { return S("scripted rows"); }
    QString BadFileName() const override { return S("scripted_bad.txt"); }

    int Moves()
    {
        const std::lock_guard lock(FMutex);
        return FMoves;
    }
    // Waits until the reader was moved `moves` times; false when it is not within
    // a minute.
    bool WaitForMoves(int moves)
    {
        std::unique_lock lock(FMutex);
        return FMoved.wait_for(lock, std::chrono::minutes(1), [&] { return FMoves >= moves; });
    }

private:
    mutable QString FViewed[2];
    std::mutex FMutex;
    std::condition_variable FMoved;
    int FMoves = 0;
};

// Walks the rows as the conversion loop does (a row the reader failed to
// move onto is passed over, a reader that cannot move ends the walk) and
// returns, in order, what it saw and what was logged meanwhile.
QStringList Walk(TDataReader& reader)
{
    TLogCapture log;
    const auto note = [](const QString& text) { TLog::Global().Info(text); };
    const auto shown = [](const QString& value) { return value.isNull() ? S("<null>") : S("'%1'").arg(value); };
    const auto position = [&] {
        note(S("row %1 of %2, has row %3, at%4")
                 .arg(reader.RowNo())
                 .arg(reader.RowCount())
                 .arg(reader.HasRow())
                 .arg(reader.PositionText()));
    };
    bool moving = true;
    position();
    while (moving && reader.HasRow()) {
        for (int column = 0; column < reader.ColumnCount(); ++column) {
            try {
                note(reader.ColumnName(column) + S(": ") + shown(reader.FilteredValue(column)) + S(" / ")
                     + shown(reader.ColumnValue(column)));
            } catch (const Exception& e) {
                note(S("value failed: ") + e.Message());
            }
        }
        for (;;) {
            const int before = reader.RowNo();
            try {
                reader.Next();
                position();
                break;
            } catch (const Exception& e) {
                note(S("next failed: ") + e.Message());
                position();
                moving = reader.RowNo() != before && reader.HasRow();
                if (!moving)
                    break;
            }
        }
    }
    QStringList lines;
    for (const TLogCapture::TEntry& entry : log.Take())
        lines << LogLevelTag(entry.Level) + entry.Text;
    return lines;
}

struct TWalkCase {
    const char* Name;
    int Rows;
    std::set<int> BrokenRows;
    std::set<int> BadNames;
    int StuckRow;
};

const TWalkCase WalkCases[] = {
    {"clean", 7, {}, {}, 0},
    {"no rows", 0, {}, {}, 0},
    {"broken first, middle and last", 9, {1, 5, 9}, {}, 0},
    {"unreadable values", 6, {}, {2, 6}, 0},
    {"stuck in the middle", 9, {3}, {4}, 6},
    {"stuck at the start", 4, {}, {}, 2},
};

}  // namespace

// Whatever the chunks, the loop sees through the read-ahead exactly what it
// sees of the reader itself, the reader's log lines included, in order.
TEST(ReadAheadReaderTest, TheLoopSeesWhatTheReaderItselfShows)
{
    using TValues = TScriptedReader::TValues;
    const std::pair<TValues, const char*> valueKinds[] = {
        {TValues::Filtered, "filtered"}, {TValues::Plain, "plain"}, {TValues::Viewed, "viewed"}};
    for (const auto& valueKind : valueKinds) {
        const char* const valuesName = valueKind.second;
        for (const TWalkCase& walkCase : WalkCases) {
            const auto scripted = [&](TScriptedReader& reader) {
                reader.Values = valueKind.first;
                reader.RowTotal = walkCase.Rows;
                reader.BrokenRows = walkCase.BrokenRows;
                reader.BadNames = walkCase.BadNames;
                reader.StuckRow = walkCase.StuckRow;
                reader.Open();
            };
            TScriptedReader direct;
            scripted(direct);
            const QStringList expected = Walk(direct);
            ASSERT_FALSE(expected.isEmpty()) << walkCase.Name << ", " << valuesName;
            for (const auto& [chunkRows, queuedChunks] : {std::pair{1, 1}, {2, 1}, {3, 2}, {512, 4}}) {
                TScriptedReader inner;
                scripted(inner);
                TReadAheadReader ahead(inner, chunkRows, queuedChunks);
                EXPECT_EQ(Walk(ahead), expected) << walkCase.Name << ", " << valuesName << ", chunks of " << chunkRows;
            }
        }
    }
}

// The loop stops (a lost connection, the error allowance) while the reading
// thread waits for room in a full queue: it ends at once and reads no
// further; the loop's row stays as it was.
TEST(ReadAheadReaderTest, StoppingWhileTheQueueIsFullEndsTheReadingAtOnce)
{
    TScriptedReader inner;
    inner.RowTotal = 1000000;
    inner.Open();
    constexpr int ChunkRows = 4;
    constexpr int QueuedChunks = 2;
    TReadAheadReader ahead(inner, ChunkRows, QueuedChunks);
    ahead.Next();
    ahead.Next();
    // One chunk taken by the loop, two waiting and one more read: the reader is
    // then held.
    const int heldAt = ChunkRows * (QueuedChunks + 2);
    ASSERT_TRUE(inner.WaitForMoves(heldAt));

    ahead.StopReading();

    EXPECT_EQ(inner.Moves(), heldAt);
    EXPECT_EQ(ahead.RowNo(), 3);
    EXPECT_EQ(ahead.FilteredValue(1), S("N3"));
}

// A failure that is not about one row (the row cannot even be looked at)
// reaches the loop at the row where it happened, as a reader that cannot move.
TEST(ReadAheadReaderTest, AFailureLookingAtARowReachesTheLoopThere)
{
    class TFailingCount : public TScriptedReader {
    public:
        int RowCount() const override
        {
            if (RowNumber == 3)
                throw std::bad_alloc();
            return RowTotal;
        }
    };
    TFailingCount inner;
    inner.RowTotal = 5;
    inner.Open();
    TReadAheadReader ahead(inner, 1, 1);
    ahead.Next();
    EXPECT_EQ(ahead.RowNo(), 2);
    EXPECT_THROW(ahead.Next(), std::bad_alloc);
    EXPECT_EQ(ahead.RowNo(), 2);
}

// The loop may keep the texts it is given as long as it likes (a held
// group, the bad file's records): reading on never changes them, whether it
// let go of the rows before or not.
TEST(ReadAheadReaderTest, TextsTheLoopKeepsStayAsTheyWere)
{
    TScriptedReader inner;
    inner.Values = TScriptedReader::TValues::Viewed;
    inner.RowTotal = 40;
    inner.Open();
    TReadAheadReader ahead(inner, 3, 2);
    struct TKept {
        int Row;
        QString Id;
        QString Name;
    };
    std::vector<TKept> kept;
    while (ahead.HasRow()) {
        const int row = ahead.RowNo();
        if (row % 5 < 2) {
            kept.push_back({row, ahead.FilteredValue(0), ahead.ColumnValue(1)});
        } else {
            EXPECT_EQ(ahead.FilteredValue(0), QString::number(row));
            EXPECT_EQ(ahead.FilteredValue(1).isNull(), row % 4 == 0);
        }
        ahead.Next();
    }
    ASSERT_EQ(kept.size(), 16u);
    for (const TKept& k : kept) {
        EXPECT_EQ(k.Id, QString::number(k.Row));
        EXPECT_EQ(k.Name, k.Row % 4 == 0 ? QString() : S("n%1").arg(k.Row));
        EXPECT_EQ(k.Name.isNull(), k.Row % 4 == 0);
    }
}
