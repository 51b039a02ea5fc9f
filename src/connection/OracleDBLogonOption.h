#pragma once

#include "connection/LogonOption.h"

namespace quillmar {

// Oracle settings: "OCI Connect" names the database by a TNS alias of the
// installed client; "TCP/IP Connect" by host, port and SID.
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
