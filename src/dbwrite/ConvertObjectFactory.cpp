#include "dbwrite/ConvertObjectFactory.h"

#include "access/DbConnection.h"
#include "dbwrite/DBHelperRegistry.h"
#include "dbwrite/UniDBWriter.h"
#include "session/ClassRegistry.h"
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
    const TDbConnectParams& params = FConnection.Params();
    QString text;
    if (!params.Username.isEmpty())
        text += params.Username + QLatin1Char('@');
    if (!params.Server.isEmpty())
        text += params.Server + QLatin1Char(':');
    if (params.Port > 0)
        text += QString::number(params.Port) + QLatin1Char(':');
    text += params.Database;
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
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
