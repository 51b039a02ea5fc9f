#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace quillmar {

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
// only http and https are allowed, also as redirect targets. TLS is 1.2 or
// later, and the server's certificate must verify against the system's
// authorities plus those of an optional extra PEM file.
class THttpGet {
public:
    THttpGet();
    ~THttpGet();
    THttpGet(const THttpGet&) = delete;
    THttpGet& operator=(const THttpGet&) = delete;

    void SetUserAgent(const QString& userAgent);
    void SetExtraCAFile(const QString& fileName);

    // Runs the transfer; returns the empty text on success, else the
    // client's message. An HTTP error status is a failure.
    QString Run(const QString& url, THttpGetEvents& events);

    // What the current response announced: its length (-1 when none) and
    // whether its transfer encoding is chunked.
    qint64 ContentLength() const { return FContentLength; }
    bool IsChunked() const { return FChunked; }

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
    THttpGetEvents* FEvents = nullptr;
    qint64 FContentLength = -1;
    bool FChunked = false;
    // Set when the extra CA file cannot be used; reported as the failure.
    QString FTrustError;
};

}  // namespace quillmar
