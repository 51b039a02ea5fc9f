/*
 * Creates the writer and the date format parser for a conversion into one database, and holds in a
 * file-local pointer which such factory is the process-wide destination. The factory keeps a
 * reference to the connection and binds each writer it makes to that connection. The writer class
 * is looked up by name in TClassRegistry from the kind.
 */
#include "dbwrite/ConvertObjectFactory.h"

#include "access/DbConnection.h"
#include "access/DbKindName.h"
#include "connection/RecentDatabases.h"
#include "dbwrite/UniDBWriter.h"
#include "foundation/ClassRegistry.h"
#include "values/DateFormatParserFactory.h"

namespace quillmar {

namespace {

// Holds a pointer only; the caller of SetDestination keeps the published factory alive for as long
// as it stays published.
TDBConvertObjectFactory* destinationFactory = nullptr;

}  // namespace

TDBConvertObjectFactory::TDBConvertObjectFactory(QString dbType, TDbConnection& connection)
    : FDBType(std::move(dbType)), FConnection(connection)
{
}

QString TDBConvertObjectFactory::ConnectionDescription() const
{
    return quillmar::ConnectionDescription(FConnection.Params());
}

std::unique_ptr<TUniDBWriter> TDBConvertObjectFactory::CreateWriter() const
{
    // The class name is built from the factory's kind. The writer is given the connection before
    // it is returned.
    std::unique_ptr<TUniDBWriter> writer = TClassRegistry::CreateAs<TUniDBWriter>(DbClassName(FDBType, QStringLiteral("Writer")));
    writer->SetConnection(FConnection);
    return writer;
}

std::unique_ptr<TDateFormatParser> TDBConvertObjectFactory::CreateDateFormatParser(const QString& typeName) const
{
    // The parser depends only on typeName; the factory's kind plays no part here.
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
