/*
 * Runs one HTTP or HTTPS GET through a libcurl easy handle that a THttpGet owns and reuses from
 * run to run. Run resets the per-response state, sets the options, then blocks in
 * curl_easy_perform. While it blocks, libcurl calls back into TCallbacks with this object as user
 * data: header lines go to OnHeaderLine, body pieces and wait ticks go to the THttpGetEvents given
 * to Run, and an optional extra CA file is loaded into each TLS store. Errors the callbacks find
 * themselves are kept in FOwnError and win over libcurl's code when Run builds its message.
 */
#include "source/HttpGet.h"

#include "foundation/Exceptions.h"

#include <QDir>
#include <QFile>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <mutex>

namespace quillmar {

namespace {

// A redirect chain longer than this fails the transfer.
constexpr long MaxRedirects = 15;
// Comma-separated scheme lists in the form the _STR protocol options take; after an https start,
// only SecureProtocols may be a redirect target.
const char* const AllowedProtocols = "http,https";
const char* const SecureProtocols = "https";

void InitCurlOnce()
{
    // curl_global_init must run once before any easy handle is made; call_once lets the first
    // THttpGet do it, also when several are built on different threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A refused option throws with libcurl's text, so Run never performs with a half-set handle.
// Callers cast integers to long, since libcurl reads those variadic values as long.
void SetOption(CURL* handle, CURLoption option, auto value)
{
    const CURLcode code = curl_easy_setopt(handle, option, value);
    if (code != CURLE_OK)
        throw Exception(QString::fromUtf8(curl_easy_strerror(code)));
}

// Case-insensitive name with the colon right after it: for "Content-Type", "content-type:
// text/html" matches, while "Content-Type-X: 1" and "Content-Type : x" do not.
bool HeaderIs(QByteArrayView line, QByteArrayView name)
{
    return line.size() > name.size() && line.at(name.size()) == ':'
           && line.first(name.size()).compare(name, Qt::CaseInsensitive) == 0;
}

// Blanks and the line end are trimmed: "Content-Length: 42\r\n" gives "42".
QByteArrayView HeaderValue(QByteArrayView line)
{
    return line.sliced(line.indexOf(':') + 1).trimmed();
}

// Whole MiB: a limit of 10485760 bytes reads as 10.
QString SizeLimitMessage(qint64 maxBytes)
{
    return QStringLiteral("The download is larger than the limit of %1 MiB (MaxSizeMB in the Download section of config.ini)")
        .arg(maxBytes / (1024 * 1024));
}

// Only this start decides which redirect targets are allowed; blanks around the address and the
// scheme's case are ignored.
bool IsHttps(const QString& url)
{
    return url.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

}  // namespace

struct THttpGet::TCallbacks {
    static size_t Header(char* data, size_t size, size_t count, void* self)
    {
        static_cast<THttpGet*>(self)->OnHeaderLine(QByteArrayView(data, qsizetype(size * count)));
        return size * count;
    }

    // FReceived counts every byte passed here during the run, so the limit also holds for a body
    // whose length was never announced.
    static size_t Write(char* data, size_t size, size_t count, void* self)
    {
        auto& get = *static_cast<THttpGet*>(self);
        const qint64 bytes = qint64(size * count);
        get.FReceived += bytes;
        // With a 10 MiB limit, a piece taking the total from 10485000 to 10486000 bytes stops the
        // transfer and never reaches OnBody; FOwnError makes Run report the limit rather than a
        // write error.
        if (get.FReceived > get.FLimits.MaxBodyBytes) {
            get.FOwnError = SizeLimitMessage(get.FLimits.MaxBodyBytes);
            return 0;
        }
        // Any count other than the one given makes libcurl stop.
        return get.FEvents->OnBody(QByteArrayView(data, qsizetype(bytes))) ? size * count : 0;
    }

    // Any non-zero return aborts the transfer; the byte counts go unused, the call only gives the
    // owner a chance to stop.
    static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<THttpGet*>(self)->FEvents->OnWait() ? 0 : 1;
    }

    // Called for each TLS connection after libcurl has set up the system's
    // authorities: the private ones are added to the same store.
    static CURLcode AddExtraAuthorities(CURL*, void* sslContext, void* self)
    {
        auto& get = *static_cast<THttpGet*>(self);
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
        // X509_STORE_load_file returns 1 on success; anything else fails the connection, with the
        // file's name kept for Run's message.
        if (X509_STORE_load_file(store, get.FExtraCAFile.constData()) == 1)
            return CURLE_OK;
        get.FOwnError = QStringLiteral("Cannot load the CA certificate file \"%1\"")
                              .arg(QDir::toNativeSeparators(QFile::decodeName(get.FExtraCAFile)));
        return CURLE_SSL_CACERT_BADFILE;
    }
};

// libcurl's CURL is a void type, so the stored void pointer passes straight to curl_easy_cleanup.
void THttpGet::TCurlCleanup::operator()(void* handle) const
{
    curl_easy_cleanup(handle);
}

// Without a handle the constructor throws, so every THttpGet that exists holds a live handle.
THttpGet::THttpGet()
{
    InitCurlOnce();
    FHandle.reset(curl_easy_init());
    if (!FHandle)
        throw Exception(QStringLiteral("Cannot start the HTTP client"));
}

THttpGet::~THttpGet() = default;

void THttpGet::SetUserAgent(const QString& userAgent)
{
    // Kept as bytes so the pointer handed to libcurl stays valid throughout the transfer.
    FUserAgent = userAgent.toUtf8();
}

void THttpGet::SetExtraCAFile(const QString& fileName)
{
    FExtraCAFile = QFile::encodeName(fileName);
}

QString THttpGet::Run(const QString& url, THttpGetEvents& events)
{
    CURL* handle = FHandle.get();
    const QByteArray urlBytes = url.toUtf8();
    // libcurl writes its detailed message here; as a local it lives until perform returns, which
    // is as long as it is needed.
    char errorText[CURL_ERROR_SIZE] = {};
    FEvents = &events;
    // Reset before perform so a failed run shows nothing of the previous response.
    FContentLength = -1;
    FChunked = false;
    FContentType.clear();
    FOwnError.clear();
    FReceived = 0;
    const bool secure = IsHttps(url);

    SetOption(handle, CURLOPT_URL, urlBytes.constData());
    SetOption(handle, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals for its timeouts.
    SetOption(handle, CURLOPT_NOSIGNAL, 1L);
    SetOption(handle, CURLOPT_PROTOCOLS_STR, AllowedProtocols);
    // A redirect from https to http then fails with CURLE_UNSUPPORTED_PROTOCOL, which Run turns
    // into its own message.
    SetOption(handle, CURLOPT_REDIR_PROTOCOLS_STR, secure ? SecureProtocols : AllowedProtocols);
    SetOption(handle, CURLOPT_FOLLOWLOCATION, 1L);
    SetOption(handle, CURLOPT_MAXREDIRS, MaxRedirects);
    // A status of 400 or above ends the transfer as an error, so no error page reaches OnBody.
    SetOption(handle, CURLOPT_FAILONERROR, 1L);
    SetOption(handle, CURLOPT_CONNECTTIMEOUT, long(FLimits.ConnectTimeoutSeconds));
    // Under one byte per second for StallSeconds ends the transfer.
    SetOption(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    SetOption(handle, CURLOPT_LOW_SPEED_TIME, long(FLimits.StallSeconds));
    // Rejects up front a body whose announced length passes the limit; Write covers bodies with no
    // announced length.
    SetOption(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(FLimits.MaxBodyBytes));
    if (!FUserAgent.isEmpty())
        SetOption(handle, CURLOPT_USERAGENT, FUserAgent.constData());

    // Every TLS connection, also one reached by a redirect from plain HTTP.
    SetOption(handle, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    // Both the certificate chain and the host name must check out.
    SetOption(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    SetOption(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!FExtraCAFile.isEmpty()) {
        // Set only when a file is given; otherwise libcurl's own authorities are used unchanged.
        SetOption(handle, CURLOPT_SSL_CTX_FUNCTION, &TCallbacks::AddExtraAuthorities);
        SetOption(handle, CURLOPT_SSL_CTX_DATA, static_cast<void*>(this));
        // A cached store could be put in place of the one the callback extends.
        SetOption(handle, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    }

    SetOption(handle, CURLOPT_HEADERFUNCTION, &TCallbacks::Header);
    SetOption(handle, CURLOPT_HEADERDATA, static_cast<void*>(this));
    SetOption(handle, CURLOPT_WRITEFUNCTION, &TCallbacks::Write);
    SetOption(handle, CURLOPT_WRITEDATA, static_cast<void*>(this));
    SetOption(handle, CURLOPT_XFERINFOFUNCTION, &TCallbacks::Progress);
    SetOption(handle, CURLOPT_XFERINFODATA, static_cast<void*>(this));
    // The progress callback only runs with this off, and OnWait depends on it.
    SetOption(handle, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(handle);
    // Cleared so the events object is never reached after Run returns.
    FEvents = nullptr;
    if (code == CURLE_OK)
        return {};
    // Own errors first: after a size or CA failure, libcurl's code only says that a write or TLS
    // step failed.
    if (!FOwnError.isEmpty())
        return FOwnError;
    if (code == CURLE_FILESIZE_EXCEEDED)
        return SizeLimitMessage(FLimits.MaxBodyBytes);
    if (code == CURLE_UNSUPPORTED_PROTOCOL && secure)
        return QStringLiteral("Refused a redirect from the https address to one that is not https");
    // The buffer holds libcurl's more specific text when it was filled; it is trimmed because it
    // may end with a line break.
    return QString::fromUtf8(errorText[0] != '\0' ? errorText : curl_easy_strerror(code)).trimmed();
}

// Keeps only the latest response's headers: a status line clears them, so after redirects the
// getters describe the final response. A Content-Length that does not parse gives -1.
void THttpGet::OnHeaderLine(QByteArrayView line)
{
    // Each response of a redirect chain starts with its status line.
    if (line.startsWith("HTTP/")) {
        FContentLength = -1;
        FChunked = false;
        FContentType.clear();
    } else if (HeaderIs(line, "Content-Type")) {
        FContentType = QString::fromLatin1(HeaderValue(line));
    } else if (HeaderIs(line, "Content-Length")) {
        bool ok = false;
        const qint64 length = HeaderValue(line).toLongLong(&ok);
        FContentLength = ok ? length : -1;
    } else if (HeaderIs(line, "Transfer-Encoding")) {
        // A list such as "gzip, chunked" also counts as chunked.
        FChunked = HeaderValue(line).toByteArray().toLower().contains("chunked");
    }
}

}  // namespace quillmar
