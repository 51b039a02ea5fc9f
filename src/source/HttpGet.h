#pragma once

#include "foundation/Config.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace quillmar {

// How long a GET may wait and how much it may take; a server that never
// answers, stalls or sends without end must not keep a run alive.
struct THttpLimits {
    int ConnectTimeoutSeconds = TConfig::DefaultConnectTimeout;
    // Seconds without a byte received before the transfer is given up.
    int StallSeconds = TConfig::DefaultStallTimeout;
    qint64 MaxBodyBytes = qint64(TConfig::DefaultMaxDownloadMB) * 1024 * 1024;
};

// What a running GET reports to its owner.
class THttpGetEvents {
public:
    virtual ~THttpGetEvents() = default;
    // A piece of the final response's body (redirects are followed).
    // Returning false ends the transfer.
    virtual bool OnBody(QByteArrayView data) = 0;
    // Called now and then while the transfer runs, also while no data
    // arrive. Returning false ends the transfer.
    virtual bool OnWait() = 0;
};

// One GET over HTTP or HTTPS through libcurl. Redirects are followed;
// only http and https are allowed, also as redirect targets, and an https
// address is never left for plain http. TLS is 1.2 or later, and the
// server's certificate must verify against the system's authorities plus
// those of an optional extra PEM file.
class THttpGet {
public:
    THttpGet();
    ~THttpGet();
    THttpGet(const THttpGet&) = delete;
    THttpGet& operator=(const THttpGet&) = delete;

    void SetUserAgent(const QString& userAgent);
    void SetExtraCAFile(const QString& fileName);
    void SetLimits(const THttpLimits& limits) { FLimits = limits; }

    // Runs the transfer; returns the empty text on success, else the
    // client's message. An HTTP error status is a failure.
    QString Run(const QString& url, THttpGetEvents& events);

    // What the current response announced: its length (-1 when none) and
    // whether its transfer encoding is chunked.
    qint64 ContentLength() const { return FContentLength; }
    bool IsChunked() const { return FChunked; }
    // The final response's Content-Type header; empty when it had none.
    const QString& ContentType() const { return FContentType; }

private:
    struct TCurlCleanup {
        void operator()(void* handle) const;
    };

    // libcurl's callbacks, with its own types.
    struct TCallbacks;

    void OnHeaderLine(QByteArrayView line);

    std::unique_ptr<void, TCurlCleanup> FHandle;
    QByteArray FUserAgent;
    QByteArray FExtraCAFile;
    THttpLimits FLimits;
    qint64 FReceived = 0;
    THttpGetEvents* FEvents = nullptr;
    qint64 FContentLength = -1;
    bool FChunked = false;
    QString FContentType;
    // Set when the extra CA file cannot be used, or the body passes its
    // limit; reported as the failure.
    QString FOwnError;
};

}  // namespace quillmar
