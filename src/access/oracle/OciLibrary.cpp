/*
 * Loads the Oracle client library at most once per process and hands out its resolved entry
 * points. CandidateFiles builds an ordered list of paths: files under ORACLE_HOME first, then bare
 * names for the system loader. Api walks that list under a static mutex and keeps the first
 * library that both loads and exports every needed symbol. That library and its TOciApi are stored
 * in a static, so every later call returns the same reference. When no candidate works, nothing is
 * stored, so the next call searches again; the call raises EDbClientLibraryError describing where
 * it looked and the most telling load error.
 */
#include "access/oracle/OciLibrary.h"

#include "access/DbErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <memory>
#include <mutex>

namespace quillmar {

namespace {

#ifdef Q_OS_WIN
const QStringList LibraryNames = {QStringLiteral("oci.dll")};
const QString LibraryPathVariable = QStringLiteral("PATH");
#else
// Instant Client ships the unversioned link from release 18 on; older
// installations may only have the versioned file.
const QStringList LibraryNames = {QStringLiteral("libclntsh.so"),      QStringLiteral("libclntsh.so.23.1"),
                                  QStringLiteral("libclntsh.so.21.1"), QStringLiteral("libclntsh.so.19.1"),
                                  QStringLiteral("libclntsh.so.18.1"), QStringLiteral("libclntsh.so.12.1"),
                                  QStringLiteral("libclntsh.so.11.1")};
const QString LibraryPathVariable = QStringLiteral("LD_LIBRARY_PATH");
#endif

// Resolves every entry point; false when one is missing.
template <typename Function>
bool Resolve(QLibrary& library, const char* name, Function& target, QString& missing)
{
    // QLibrary::resolve returns a generic function pointer, or null when the symbol is absent; it
    // is cast to the exact OCI signature declared in OciApi.h.
    target = reinterpret_cast<Function>(library.resolve(name));
    // Only the first absent symbol is kept, so the error message names one function.
    if (!target && missing.isEmpty())
        missing = QString::fromLatin1(name);
    return target != nullptr;
}

bool ResolveAll(QLibrary& library, oci::TOciApi& api, QString& missing)
{
    bool ok = true;
    // The &= operator does not short-circuit, so every symbol is looked up even after one fails,
    // while missing still holds the first name that failed.
    ok &= Resolve(library, "OCIEnvNlsCreate", api.EnvNlsCreate, missing);
    ok &= Resolve(library, "OCIHandleAlloc", api.HandleAlloc, missing);
    ok &= Resolve(library, "OCIHandleFree", api.HandleFree, missing);
    ok &= Resolve(library, "OCIDescriptorAlloc", api.DescriptorAlloc, missing);
    ok &= Resolve(library, "OCIDescriptorFree", api.DescriptorFree, missing);
    ok &= Resolve(library, "OCIErrorGet", api.ErrorGet, missing);
    ok &= Resolve(library, "OCIAttrSet", api.AttrSet, missing);
    ok &= Resolve(library, "OCIAttrGet", api.AttrGet, missing);
    ok &= Resolve(library, "OCIServerAttach", api.ServerAttach, missing);
    ok &= Resolve(library, "OCIServerDetach", api.ServerDetach, missing);
    ok &= Resolve(library, "OCISessionBegin", api.SessionBegin, missing);
    ok &= Resolve(library, "OCISessionEnd", api.SessionEnd, missing);
    ok &= Resolve(library, "OCIServerVersion", api.ServerVersion, missing);
    ok &= Resolve(library, "OCIStmtPrepare2", api.StmtPrepare2, missing);
    ok &= Resolve(library, "OCIStmtRelease", api.StmtRelease, missing);
    ok &= Resolve(library, "OCIBindByName", api.BindByName, missing);
    ok &= Resolve(library, "OCIStmtExecute", api.StmtExecute, missing);
    ok &= Resolve(library, "OCIParamGet", api.ParamGet, missing);
    ok &= Resolve(library, "OCIDefineByPos", api.DefineByPos, missing);
    ok &= Resolve(library, "OCIStmtFetch2", api.StmtFetch2, missing);
    ok &= Resolve(library, "OCITransCommit", api.TransCommit, missing);
    ok &= Resolve(library, "OCITransRollback", api.TransRollback, missing);
    ok &= Resolve(library, "OCILobGetLength2", api.LobGetLength2, missing);
    ok &= Resolve(library, "OCILobRead2", api.LobRead2, missing);
    return ok;
}

// Keeps the QLibrary alive alongside the pointers taken from it, so the pointers stay valid for as
// long as the struct exists.
struct TLoadedClient {
    std::unique_ptr<QLibrary> Library;
    oci::TOciApi Api;
};

}  // namespace

QStringList TOciLibrary::CandidateFiles()
{
    QStringList files;
    // A blank ORACLE_HOME counts as unset, because it is trimmed before the emptiness test.
    const QString home = qEnvironmentVariable("ORACLE_HOME").trimmed();
    if (!home.isEmpty()) {
        // Folders are tried in the order lib, bin, then the home itself, and each folder is tried
        // with every name. With ORACLE_HOME=/opt/ic on Linux this gives /opt/ic/lib/libclntsh.so …
        // /opt/ic/libclntsh.so.11.1 (21 paths) and then the 7 bare names. On Windows it gives 3
        // paths plus oci.dll.
        for (const QString& folder : {QDir(home).filePath(QStringLiteral("lib")), QDir(home).filePath(QStringLiteral("bin")), home}) {
            for (const QString& name : LibraryNames)
                files.append(QDir::cleanPath(QDir(folder).filePath(name)));
        }
    }
    // Bare names: the system's own search (LD_LIBRARY_PATH, the loader cache; PATH on Windows).
    files.append(LibraryNames);
    return files;
}

const oci::TOciApi& TOciLibrary::Api()
{
    // Function-local statics, so two connections opening at the same moment still load the client
    // only once.
    static std::mutex guard;
    static TLoadedClient client;
    const std::lock_guard<std::mutex> lock(guard);
    // Once a client has been kept, this returns it without searching again.
    if (client.Library)
        return client.Api;

    // The reason shown: why a file that exists did not load, else why the
    // system search found nothing.
    QString reason;
    // Records whether the current reason came from a file that is actually present. A missing
    // file's "not found" text is less useful than, for example, a wrong-architecture error from a
    // file that exists.
    bool reasonFromExistingFile = false;
    for (const QString& file : CandidateFiles()) {
        auto library = std::make_unique<QLibrary>(file);
        // Keep the client for the life of the process: OCI registers
        // handlers that must not outlive its code.
        library->setLoadHints(QLibrary::PreventUnloadHint);
        if (!library->load()) {
            // Only absolute paths can count as existing, so a failed bare name never takes over
            // from a failure on a real file.
            const bool exists = QFileInfo(file).isAbsolute() && QFileInfo::exists(file);
            // The first error is always kept, and it is replaced at most once, by the first
            // failure of an existing file. Example: /opt/ic/lib/libclntsh.so is absent and sets
            // reason; /opt/ic/libclntsh.so exists but fails and replaces it; later failures of
            // bare names leave it alone.
            if (reason.isEmpty() || (exists && !reasonFromExistingFile)) {
                reason = library->errorString();
                reasonFromExistingFile = exists;
            }
            continue;
        }
        oci::TOciApi api;
        QString missing;
        if (!ResolveAll(*library, api, missing)) {
            // A library that loads but lacks a symbol always sets the reason, and it counts as an
            // existing file.
            reason = QStringLiteral("%1 lacks %2").arg(file, missing);
            reasonFromExistingFile = true;
            // The library is dropped and the search goes on to the next candidate.
            library->unload();
            continue;
        }
        // Moving the library into the static keeps it loaded; the resolved pointers are copied
        // alongside it.
        client.Library = std::move(library);
        client.Api = api;
        return client.Api;
    }

    // Read again, untrimmed, so the message shows the variable exactly as it was set.
    const QString home = qEnvironmentVariable("ORACLE_HOME");
    QStringList lookedIn;
    if (!home.trimmed().isEmpty())
        lookedIn.append(QStringLiteral("ORACLE_HOME (%1) and its lib and bin folders").arg(home));
    else
        lookedIn.append(QStringLiteral("ORACLE_HOME (not set)"));
    // Shows the current value of LD_LIBRARY_PATH, or PATH on Windows, in the message.
    lookedIn.append(QStringLiteral("the system library path (%1=%2)")
                        .arg(LibraryPathVariable, qEnvironmentVariable(qPrintable(LibraryPathVariable))));
    // Reached only when every candidate failed. The library's primary name (libclntsh.so or
    // oci.dll) is the one named in the message.
    throw EDbClientLibraryError(
        QStringLiteral("Can not load the Oracle client library %1. Install Oracle Instant Client "
                       "(the Basic or Basic Light package) and add its folder to %2, or set ORACLE_HOME to "
                       "an Oracle client installation. Quillmar looked in: %3. Last error: %4")
            .arg(LibraryNames.first(), LibraryPathVariable, lookedIn.join(QStringLiteral("; ")), reason));
}

}  // namespace quillmar
