#pragma once

#include <QString>

namespace quillmar {

// The program-wide options of config.ini in the data folder. They are read
// once at start into process-wide values; the option dialogs change a value
// and write it back at once.
class TConfig {
public:
    TConfig() = delete;

    static constexpr int DefaultReadBuffer = 50;
    // Rows an Oracle load sends in one array execution ([Oracle] ArraySize).
    static constexpr int DefaultOracleArraySize = 1000;
    static constexpr int MaxOracleArraySize = 65535;

    // Reads all its keys from the file; a missing file leaves the defaults.
    static void ReadConfig(const QString& configFile);
    static QString ConfigFilePath();  // DataFolder() + "config.ini"
    // The same path, without creating the data folder: what start-up reads.
    static QString ConfigFileLocation();

    static const QString& DefaultFieldType();
    static void SetDefaultFieldType(const QString& configFile, const QString& value);

    // Rows per fetch, replaced by the default when outside 1..65535.
    static int ReadBuffer();

    static const QString& NlsDateLanguage();
    // Always written under "Oracle", wherever it was read from.
    static void SetNlsDateLanguage(const QString& configFile, const QString& value);

    // [Oracle] ArraySize; a value outside 1..65535 gives the default.
    static int OracleArraySize();

    // A PEM file of extra certificate authorities that downloads over HTTPS
    // trust besides the system's ("Download", "CACertificateFile"); empty
    // when none.
    static const QString& CACertificateFile();

    // Limits of a download ("Download" section): seconds to wait for the
    // connection ("ConnectTimeout"), seconds a transfer may go without a
    // byte ("StallTimeout"), and the largest body in MiB ("MaxSizeMB").
    static constexpr int DefaultConnectTimeout = 30;
    static constexpr int DefaultStallTimeout = 120;
    static constexpr int DefaultMaxDownloadMB = 16384;
    static int DownloadConnectTimeout();
    static int DownloadStallTimeout();
    static qint64 MaxDownloadBytes();

    // "Settings read from "<file>": DefaultFieldType=..., NLS_DATE_LANGUAGE=...,
    // ArraySize=..., ReadBuffer=..., CACertificateFile=..., and the download limits" with the values in effect;
    // empty when no config.ini was read.
    static QString Describe();

    // Back to the defaults, as before ReadConfig.
    static void Reset();
};

}  // namespace quillmar
