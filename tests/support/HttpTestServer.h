#pragma once

#include "foundation/Config.h"
#include "foundation/MyIniFile.h"

#include <QFile>
#include <QHash>
#include <QString>

#include <stdexcept>

namespace quillmar::test {

// The loopback server of the "http" fixture: its ports and certificate. Only
// for test programs that link quillmar_http_fixture.
class HttpTestServer {
public:
    HttpTestServer()
    {
        QFile ports(StateDir() + QStringLiteral("/ports"));
        if (!ports.open(QIODevice::ReadOnly))
            throw std::runtime_error("the http fixture has not written its ports");
        for (const QByteArray& line : ports.readAll().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                FPorts.insert(QString::fromLatin1(line.left(eq)), line.mid(eq + 1).toInt());
        }
    }

    static QString StateDir() { return QStringLiteral(QUILLMAR_HTTP_STATE_DIR); }
    static QString Certificate() { return StateDir() + QStringLiteral("/cert.pem"); }

    // Points the extra CA setting of config.ini at the server's own
    // certificate, as a user of a private authority would. TConfig::Reset
    // undoes it.
    static void TrustCertificate()
    {
        TMyIniFile(TConfig::ConfigFilePath())
            .WriteString(QStringLiteral("Download"), QStringLiteral("CACertificateFile"), Certificate());
        TConfig::ReadConfig(TConfig::ConfigFilePath());
    }

    QString Http(const char* path) const { return Url("http", "http", path); }
    QString Https(const char* path) const { return Url("https", "https", path); }
    QString Refused(const char* path) const { return Url("http", "refused", path); }

private:
    QString Url(const char* scheme, const char* port, const char* path) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(QLatin1String(scheme))
            .arg(FPorts.value(QLatin1String(port)))
            .arg(QLatin1String(path));
    }

    QHash<QString, int> FPorts;
};

}  // namespace quillmar::test
