#include "dbwrite/UniDBWriter.h"

#include "access/DbConnection.h"
#include "access/DbErrors.h"
#include "access/DbQuery.h"
#include "dbwrite/DBTableStruct.h"
#include "dbwrite/GroupExecutor.h"
#include "dbwrite/OneByOneExecutor.h"
#include "dbwrite/SqlCreator.h"
#include "dialect/DBHelper.h"
#include "dialect/DBHelperRegistry.h"
#include "foundation/Logger.h"

namespace quillmar {

namespace {

const QString ONE_BY_ONE = QStringLiteral("one_by_one");

QString ServerMessageOf(const Exception& e)
{
    const auto* statementError = dynamic_cast<const EDbStatementError*>(&e);
    return statementError ? statementError->ServerMessage() : e.Message();
}

const QString IN_GROUPS = QStringLiteral("batch_operate");

// Strategies named "loader", "values_array" and "simple_upsert" are never
// chosen here.
std::unique_ptr<TDBWriteExecutor> CreateStrategy(const QString& writeMethod, int groupSize)
{
    if (writeMethod == IN_GROUPS)
        return std::make_unique<TGroupExecutor>(groupSize);
    return std::make_unique<TOneByOneExecutor>();
}

int GroupSizeOf(const TDbQuery& query)
{
    return CreateDBHelper(query.Connection().ProviderName())->WriteGroupSize();
}

}  // namespace

TUniDBWriter::TUniDBWriter() = default;

TUniDBWriter::~TUniDBWriter() = default;

void TUniDBWriter::SetConnection(TDbConnection& connection)
{
    FStrategy.reset();
    FQuery = connection.CreateQuery();
}

TDbQuery& TUniDBWriter::Query() const
{
    if (!FQuery)
        throw Exception(ClassName() + QStringLiteral(": no connection is set."));
    return *FQuery;
}

TDBWriteExecutor& TUniDBWriter::Strategy() const
{
    if (!FStrategy)
        throw Exception(ClassName() + QStringLiteral(": the write was not prepared (BeforeWork)."));
    return *FStrategy;
}

void TUniDBWriter::BeforeWork()
{
    FRowIndex = 0;
    FWrittenRows = 0;
    FStopped = false;
    const QStringList fieldNames = FieldNames();
    if (fieldNames.isEmpty())
        throw Exception(QStringLiteral("FieldNames is not init."));
    CheckBeforeWork();
    if (FStopped)
        return;

    ChooseWriteMethod();
    std::unique_ptr<TDBWriteExecutor> strategy = CreateStrategy(FWriteMethod, GroupSizeOf(Query()));
    strategy->SetOutcomes(*this);
    strategy->SetCreator(Creator());
    strategy->SetFieldNames(fieldNames);
    strategy->SetDataSet(Query());
    // Preparing first proves that the statement fits the table before any
    // old row is given up; it also opens the load's first transaction.
    strategy->Prepare();
    FKeyCheck.Prepare(Creator());
    FStrategy = std::move(strategy);
    if (IsReplace())
        ClearTable();
    AfterClearTable();
}

bool TUniDBWriter::IsReplace() const
{
    return Table().LoadType.toLower() == QLatin1String("replace");
}

// The table is emptied inside the first transaction of the load, so the
// old rows stay until the first new rows are committed with the clearing.
// DELETE on every kind: Oracle's TRUNCATE commits at once, and a TRUNCATE
// that PostgreSQL refuses (a table other tables refer to) would spoil the
// transaction, where DELETE still works.
void TUniDBWriter::ClearTable()
{
    const std::unique_ptr<TDbQuery> query = Query().Connection().CreateQuery();
    const QString clearText = Creator().BuildDelete();
    try {
        query->SetSQL(clearText);
        query->Execute();
    } catch (const Exception& e) {
        std::unique_ptr<TDBWriteExecutor> strategy = std::move(FStrategy);
        strategy->Discard();
        throw EDatabaseError(clearText + QStringLiteral("\r\n") + ServerMessageOf(e));
    }
}

void TUniDBWriter::AfterWork()
{
    if (FStrategy) {
        std::unique_ptr<TDBWriteExecutor> strategy = std::move(FStrategy);
        strategy->Finish();
        if (IsReplace() && FWrittenRows == 0)
            // The run log shows it: the run did not do what it was asked.
            TLog::GetLogger(QStringLiteral("cmdline")).Log(TLogLevel::Warn,
                               QStringLiteral("No record was written, so ") + Creator().QualifiedTableName()
                                   + QStringLiteral(" keeps its old rows instead of being replaced."));
    }
    AfterFinish();
}

void TUniDBWriter::SetValue(int columnIndex, const QString& text)
{
    FKeyCheck.Check(columnIndex, text);
    Strategy().SetValue(FRowIndex, columnIndex, text);
}

void TUniDBWriter::Write()
{
    // A failing row raises before the count moves on, so the next record
    // takes its index and the commit rhythm counts successful rows only.
    TDBWriteExecutor& strategy = Strategy();
    strategy.WriteRow(FRowIndex);
    ++FRowIndex;
    if (!strategy.HoldsRows())
        ++FWrittenRows;
}

bool TUniDBWriter::WritesInGroups() const
{
    return FStrategy && FStrategy->HoldsRows();
}

void TUniDBWriter::Flush()
{
    if (FStrategy)
        FStrategy->Flush();
}

void TUniDBWriter::Written()
{
    ++FWrittenRows;
    FOutcomes->Written();
}

bool TUniDBWriter::Rejected(const QString& message)
{
    return FOutcomes->Rejected(message);
}

void TUniDBWriter::EndItem()
{
    Strategy().CommitPending();
}

int TUniDBWriter::PendingRows() const
{
    return FStrategy ? FStrategy->PendingRows() : 0;
}

QString TUniDBWriter::GetDescription() const
{
    return QStringLiteral("To Table: ") + (HasTable() ? Creator().QualifiedTableName() : QString());
}

void TUniDBWriter::ChooseWriteMethod()
{
    // Held records need someone to hear of their outcomes later.
    const bool grouped = FOutcomes && Query().RunsGroups() && GroupSizeOf(Query()) > 1;
    FWriteMethod = grouped ? IN_GROUPS : ONE_BY_ONE;
}

void TUniDBWriter::CheckBeforeWork() {}

void TUniDBWriter::Stop(const QString& message)
{
    FStopped = true;
    throw Exception(message);
}

void TOracleWriter::CheckBeforeWork()
{
    TUniDBWriter::CheckBeforeWork();
    if (Creator().HasColumnOfDBType(QStringLiteral("BFILE")))
        Stop(QStringLiteral("BFILE is not supported now."));
}

}  // namespace quillmar
