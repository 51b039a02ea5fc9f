#include "dbwrite/ConvertObjectFactory.h"

#include "access/DbConnection.h"
#include "connection/RecentDatabases.h"
#include "dbwrite/UniDBWriter.h"
#include "dialect/DBHelperRegistry.h"
#include "foundation/ClassRegistry.h"
#include "values/DateFormatParserFactory.h"

#include <mutex>

namespace quillmar {

namespace {

TDBConvertObjectFactory* destinationFactory = nullptr;

QString WriterClassName(const QString& dbType)
{
    const QString kind = NormalisedDBTypeName(dbType);
    return QStringLiteral("U%1Writer.T%1Writer").arg(kind);
}

}  // namespace

void RegisterWriterClasses()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        TClassRegistry::RegisterClass<TOracleWriter>(QStringLiteral("OracleWriter"));
        TClassRegistry::RegisterClass<TSqliteWriter>(QStringLiteral("SqliteWriter"));
        TClassRegistry::RegisterClass<TPostgresWriter>(QStringLiteral("PostgresWriter"));
    });
}

TDBConvertObjectFactory::TDBConvertObjectFactory(QString dbType, TDbConnection& connection)
    : FDBType(std::move(dbType)), FConnection(connection)
{
    RegisterWriterClasses();
}

QString TDBConvertObjectFactory::ConnectionDescription() const
{
    return quillmar::ConnectionDescription(FConnection.Params());
}

std::unique_ptr<TUniDBWriter> TDBConvertObjectFactory::CreateWriter() const
{
    std::unique_ptr<TUniDBWriter> writer = TClassRegistry::CreateAs<TUniDBWriter>(WriterClassName(FDBType));
    writer->SetConnection(FConnection);
    return writer;
}

std::unique_ptr<TDateFormatParser> TDBConvertObjectFactory::CreateDateFormatParser(const QString& typeName) const
{
    return quillmar::CreateDateFormatParser(typeName);
}

TDBConvertObjectFactory* TDBConvertObjectFactory::Destination()
{
    return destinationFactory;
}

void TDBConvertObjectFactory::SetDestination(TDBConvertObjectFactory* factory)
{
    destinationFactory = factory;
}

}  // namespace quillmar
