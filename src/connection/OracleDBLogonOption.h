#pragma once

#include "connection/LogonOption.h"

namespace quillmar {

// The Easy Connect text host:port/service that the Oracle client takes in
// place of a TNS alias. Raises "Invalid Oracle host name: '...'" (port,
// service name) for a part that is not a plain word or number.
QString EasyConnectText(const QString& host, const QString& port, const QString& service);

// Oracle settings: "OCI Connect" names the database by a TNS alias of the
// installed client (or an Easy Connect text); "TCP/IP Connect" by host,
// port and SID.
class TOracleDBLogonOption : public TDBLogonOption {
public:
    static inline const QString OciConnect = QStringLiteral("OCI Connect");
    static inline const QString TcpIpConnect = QStringLiteral("TCP/IP Connect");
    static inline const QString DefaultPort = QStringLiteral("1521");

    QString Username;
    QString Protocol;
    QString Server;  // TCP/IP only
    QString Port;    // TCP/IP only
    QString Database;  // TNS alias (OCI) or SID (TCP/IP)
    QString Mode;      // "Normal", "SYSDBA", "SYSOPER", any case

    bool Validate() override;
    void LoadFromRegistry(const QString& entryName) override;
    void SaveToRegistry(const QString& entryName) const override;
    void LoadFromFile(const QString& fileName, const QString& section) override;
    void SaveToFile(const QString& fileName, const QString& section) const override;
    // server= and port= with a database that is not host:port:SID make
    // Database the Easy Connect text server:port/database (port 1521 when
    // not given).
    void LoadFromParams(const TNameValueList& params) override;
    QString GetCmdLineText() const override;
    void ReadFromConnection(const TDbConnection& connection) override;
    void ApplyToConnection(TDbConnection& connection) const override;
    // The port of a "host:port:SID" server text; a TNS alias names none.
    int TunnelRemotePort(const TDbConnection& connection) const override;
    // The server text becomes "127.0.0.1:<local port>:SID".
    void UseTunnel(TDbConnection& connection, int localPort) const override;
    QString GetDBType() const override { return QStringLiteral("Oracle"); }
};

}  // namespace quillmar
