#pragma once

#include <QString>

#include <memory>

namespace quillmar {

class TDateFormatParser;
class TDbConnection;
class TUniDBWriter;

// Makes the objects that convert into one database: its writer, bound to the
// database's connection, and its date format parser. One exists per
// database object factory; the destination's is published process-wide.
class TDBConvertObjectFactory {
public:
    // The connection is not owned and must outlive the factory and the
    // writers it makes.
    TDBConvertObjectFactory(QString dbType, TDbConnection& connection);

    const QString& DBType() const { return FDBType; }
    TDbConnection& Connection() const { return FConnection; }
    // user@server:port:database, the parts that are set.
    QString ConnectionDescription() const;

    // The writer class of the kind, "U" + kind + "Writer.T" + kind + "Writer",
    // given the connection.
    std::unique_ptr<TUniDBWriter> CreateWriter() const;
    // "U" + kind + "DateFormatParser.T" + kind + "DateFormatParser"; the plain
    // parser for a kind without one of its own.
    std::unique_ptr<TDateFormatParser> CreateDateFormatParser(const QString& typeName) const;

    // The factory of the destination database, or nothing before logon
    // set-up. Not owned.
    static TDBConvertObjectFactory* Destination();
    static void SetDestination(TDBConvertObjectFactory* factory);

private:
    QString FDBType;
    TDbConnection& FConnection;
};

}  // namespace quillmar
