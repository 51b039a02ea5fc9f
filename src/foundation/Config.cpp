/*
 * Holds config.ini's settings in one function-local ConfigValues record. ReadConfig fills it from
 * the file, and the getters return its fields, clamping or defaulting bad numbers on each call
 * rather than when they are read. The setters change one field and write it straight back to the
 * file they are given. Reset restores the defaults the record is declared with.
 */
#include "foundation/Config.h"

#include "foundation/AppFolders.h"
#include "foundation/MyIniFile.h"

#include <QDir>
#include <QFileInfo>

namespace quillmar {

namespace {

struct ConfigValues {
    // Describe returns empty text while this is empty.
    QString readFrom;  // the file the values came from, empty when none
    QString defaultFieldType;
    int readBuffer = TConfig::DefaultReadBuffer;
    QString nlsDateLanguage;
    int oracleArraySize = TConfig::DefaultOracleArraySize;
    QString caCertificateFile;
    int connectTimeout = TConfig::DefaultConnectTimeout;
    int stallTimeout = TConfig::DefaultStallTimeout;
    int maxDownloadMB = TConfig::DefaultMaxDownloadMB;
};

ConfigValues& Values()
{
    static ConfigValues values;
    return values;
}

const QString DBImport = QStringLiteral("DBImport");
const QString DBRead = QStringLiteral("DBRead");
const QString Oracle = QStringLiteral("Oracle");
const QString NlsDateLanguageKey = QStringLiteral("NLS_DATE_LANGUAGE");
const QString Download = QStringLiteral("Download");

// A limit that is not a positive number falls back to its default: a
// mistyped setting must not switch a limit off.
int PositiveOr(int value, int fallback)
{
    return value > 0 ? value : fallback;
}

}  // namespace

void TConfig::ReadConfig(const QString& configFile)
{
    // A missing file returns before touching the values, so whatever they held stays in effect.
    if (!QFileInfo::exists(configFile))
        return;
    const TMyIniFile ini(configFile);
    ConfigValues& values = Values();
    values.readFrom = configFile;
    values.defaultFieldType = ini.ReadString(DBImport, QStringLiteral("DefaultFieldType"), QString());

    values.readBuffer = ini.ReadInteger(DBRead, QStringLiteral("ReadBuffer"), DefaultReadBuffer);
    // A ReadBuffer equal to the default, whether written so or absent, lets the "Unload" section's
    // value take over.
    if (values.readBuffer == DefaultReadBuffer)
        values.readBuffer = ini.ReadInteger(QStringLiteral("Unload"), QStringLiteral("ReadBuffer"), DefaultReadBuffer);

    values.nlsDateLanguage = ini.ReadString(Oracle, NlsDateLanguageKey, QString());
    // An empty NLS_DATE_LANGUAGE under "Oracle" falls back to the "Load" section.
    if (values.nlsDateLanguage.isEmpty())
        values.nlsDateLanguage = ini.ReadString(QStringLiteral("Load"), NlsDateLanguageKey, QString());

    // Stored as read; OracleArraySize applies the bounds.
    values.oracleArraySize = ini.ReadInteger(Oracle, QStringLiteral("ArraySize"), DefaultOracleArraySize);

    values.caCertificateFile = ini.ReadString(Download, QStringLiteral("CACertificateFile"), QString());
    values.connectTimeout = ini.ReadInteger(Download, QStringLiteral("ConnectTimeout"), DefaultConnectTimeout);
    values.stallTimeout = ini.ReadInteger(Download, QStringLiteral("StallTimeout"), DefaultStallTimeout);
    // Zero or negative values are kept here and replaced by their defaults in the getters through
    // PositiveOr.
    values.maxDownloadMB = ini.ReadInteger(Download, QStringLiteral("MaxSizeMB"), DefaultMaxDownloadMB);
}

QString TConfig::ConfigFilePath()
{
    return DataFolder() + QStringLiteral("config.ini");
}

QString TConfig::ConfigFileLocation()
{
    return DataFolderPath() + QStringLiteral("config.ini");
}

const QString& TConfig::DefaultFieldType()
{
    return Values().defaultFieldType;
}

void TConfig::SetDefaultFieldType(const QString& configFile, const QString& value)
{
    Values().defaultFieldType = value;
    TMyIniFile(configFile).WriteString(DBImport, QStringLiteral("DefaultFieldType"), value);
}

int TConfig::ReadBuffer()
{
    const int value = Values().readBuffer;
    // Example: a stored 0 or 70000 gives 50.
    return (value < 1 || value > 65535) ? DefaultReadBuffer : value;
}

const QString& TConfig::NlsDateLanguage()
{
    return Values().nlsDateLanguage;
}

void TConfig::SetNlsDateLanguage(const QString& configFile, const QString& value)
{
    Values().nlsDateLanguage = value;
    TMyIniFile(configFile).WriteString(Oracle, NlsDateLanguageKey, value);
}

int TConfig::OracleArraySize()
{
    const int value = Values().oracleArraySize;
    return (value < 1 || value > MaxOracleArraySize) ? DefaultOracleArraySize : value;
}

QString TConfig::Describe()
{
    const ConfigValues& values = Values();
    if (values.readFrom.isEmpty())
        return QString();
    return QStringLiteral("Settings read from \"%1\": DefaultFieldType=%2, NLS_DATE_LANGUAGE=%3, ArraySize=%4, "
                          "ReadBuffer=%5, CACertificateFile=%6, ConnectTimeout=%7, StallTimeout=%8, MaxSizeMB=%9")
        .arg(QDir::toNativeSeparators(values.readFrom), values.defaultFieldType, values.nlsDateLanguage)
        .arg(OracleArraySize())
        .arg(ReadBuffer())
        .arg(QDir::toNativeSeparators(values.caCertificateFile))
        .arg(DownloadConnectTimeout())
        .arg(DownloadStallTimeout())
        .arg(MaxDownloadBytes() / (1024 * 1024));
}

const QString& TConfig::CACertificateFile()
{
    return Values().caCertificateFile;
}

int TConfig::DownloadConnectTimeout()
{
    return PositiveOr(Values().connectTimeout, DefaultConnectTimeout);
}

int TConfig::DownloadStallTimeout()
{
    return PositiveOr(Values().stallTimeout, DefaultStallTimeout);
}

qint64 TConfig::MaxDownloadBytes()
{
    // The cast comes before multiplying: the default 16384 MiB is 17179869184 bytes, beyond the
    // range of int.
    return qint64(PositiveOr(Values().maxDownloadMB, DefaultMaxDownloadMB)) * 1024 * 1024;
}

void TConfig::Reset()
{
    // A fresh record also empties readFrom, so Describe returns empty text afterwards.
    Values() = ConfigValues();
}

}  // namespace quillmar
