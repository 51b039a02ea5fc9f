/*
 * Drives a TDataWriter through the record loop for tests and reads results back from a connection.
 * RunWriter and RunGroupedWriter differ in where a thrown Exception lands. The first records it
 * per record and carries on. The second ends the run on it and keeps per-record outcomes through a
 * recording sink. Execute and Select each use a fresh query from the connection.
 */
#include "WriterTestSupport.h"

#include "access/DbConnection.h"
#include "access/DbQuery.h"
#include "foundation/Exceptions.h"

namespace quillmar::test {

QStringList RunWriter(TDataWriter& writer, const TRows& rows)
{
    QStringList failures;
    // BeforeWork sits outside the try, so a failure there propagates to the test rather than
    // counting as a record failure.
    writer.BeforeWork();
    for (const QStringList& row : rows) {
        try {
            writer.NewRecord();
            for (int i = 0; i < row.size(); ++i)
                writer.SetValue(i, row.at(i));
            writer.Write();
        } catch (const Exception& e) {
            failures << e.Message();
        }
    }
    writer.AfterWork();
    return failures;
}

namespace {

class TRecordingOutcomes final : public TWriteOutcomes {
public:
    explicit TRecordingOutcomes(int allowedRejections) : FAllowed(allowedRejections) {}

    void Written() override { Outcomes << QStringLiteral("written"); }
    bool Rejected(const QString& message) override
    {
        Outcomes << message;
        ++FRejections;
        // With allowedRejections 2, the first two rejections answer true and the third answers
        // false; a negative value always answers true.
        return FAllowed < 0 || FRejections <= FAllowed;
    }

    QStringList Outcomes;

private:
    int FAllowed;
    int FRejections = 0;
};

}  // namespace

TGroupRun RunGroupedWriter(TDataWriter& writer, const TRows& rows, int allowedRejections,
                           const std::function<void(size_t)>& beforeRow)
{
    TRecordingOutcomes outcomes(allowedRejections);
    TGroupRun run;
    // The sink is set before BeforeWork and cleared afterwards, because it is a local that is
    // destroyed when this function returns.
    writer.SetOutcomes(&outcomes);
    try {
        writer.BeforeWork();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (beforeRow)
                beforeRow(i);
            writer.NewRecord();
            for (int column = 0; column < rows[i].size(); ++column)
                writer.SetValue(column, rows[i].at(column));
            writer.Write();
        }
        // Flush comes before AfterWork so that records still held in a group are sent.
        writer.Flush();
        writer.AfterWork();
    } catch (const Exception& e) {
        run.RunFailure = e.Message();
    }
    writer.SetOutcomes(nullptr);
    run.Outcomes = outcomes.Outcomes;
    return run;
}

void Execute(TDbConnection& connection, const QString& sql)
{
    const std::unique_ptr<TDbQuery> query = connection.CreateQuery();
    query->SetSQL(sql);
    query->Execute();
}

TRows Select(TDbConnection& connection, const QString& sql)
{
    const std::unique_ptr<TDbQuery> query = connection.CreateQuery();
    query->SetSQL(sql);
    TRows rows;
    for (query->Open(); !query->Eof(); query->Next()) {
        QStringList row;
        for (int i = 0; i < query->FieldCount(); ++i) {
            const TDbValue& value = query->Value(i);
            // NULL is written as "<null>" so it cannot be confused with empty text.
            row << (value.IsNull() ? QStringLiteral("<null>") : value.AsString());
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace quillmar::test
