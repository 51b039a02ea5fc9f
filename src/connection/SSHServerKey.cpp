/*
 * Checks an SSH server's host key against a known_hosts file and builds the text shown to a person
 * about a key. ServerKeyInfo reads the session's key and reduces it to a fingerprint and a bit
 * length. VerifyServerKey asks libssh for the key's known_hosts status and then returns, throws,
 * or, for a new key in window mode, puts UnknownServerKeyQuestion to the caller's confirm callback
 * and appends the accepted key. The unique_ptr deleters hand libssh-allocated keys and strings
 * back to libssh's own free functions, so every early return and throw releases them.
 */
#include "connection/SSHServerKey.h"

#include "foundation/AppFolders.h"
#include "foundation/Exceptions.h"
#include "foundation/RunMode.h"

#include <QByteArray>

#include <libssh/libssh.h>

#include <memory>

namespace quillmar {

namespace {

struct KeyFree {
    void operator()(ssh_key key) const { ssh_key_free(key); }
};
using TKeyPtr = std::unique_ptr<ssh_key_struct, KeyFree>;

struct CharFree {
    void operator()(char* text) const { ssh_string_free_char(text); }
};
using TCharPtr = std::unique_ptr<char, CharFree>;

// Hashes the public key with SHA-256 and lets libssh format the fingerprint text; an empty string
// means the hash could not be taken.
QString Fingerprint(ssh_key key)
{
    unsigned char* hash = nullptr;
    size_t length = 0;
    if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) != SSH_OK)
        return {};
    const TCharPtr text(ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length));
    // The raw hash is freed as soon as the text exists; the text itself is released by TCharPtr
    // when it goes out of scope.
    ssh_clean_pubkey_hash(&hash);
    return text ? QString::fromLatin1(text.get()) : QString();
}

// Bits of the first big number after the type name in an RSA or DSA key
// blob (the RSA modulus comes after the exponent, so `skip` numbers are
// passed over first).
int BlobNumberBits(ssh_key key, int skip)
{
    char* base64 = nullptr;
    if (ssh_pki_export_pubkey_base64(key, &base64) != SSH_OK)
        return 0;
    const TCharPtr owner(base64);
    const QByteArray blob = QByteArray::fromBase64(QByteArray(base64));
    qsizetype at = 0;
    // Reads one SSH wire field: a 4-byte big-endian length followed by that many bytes. It fails,
    // leaving `at` unchanged, when the length or the body would run past the blob.
    auto next = [&](QByteArray& field) {
        if (at + 4 > blob.size())
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(blob.constData() + at);
        const qsizetype length = (qsizetype(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        if (length < 0 || at + 4 + length > blob.size())
            return false;
        field = blob.mid(at + 4, length);
        at += 4 + length;
        return true;
    };
    QByteArray field;
    // Reads skip + 2 fields, the type name and then skip + 1 numbers, so the last one read is the
    // wanted number. For RSA (skip 1) that is type, exponent, modulus; for DSA (skip 0) it is
    // type, p.
    for (int i = 0; i <= skip + 1; ++i)
        if (!next(field))
            return 0;
    // Leading zero bytes, such as the sign byte of an mpint, are passed over. A number that is all
    // zeros reads 0 bits.
    qsizetype first = 0;
    while (first < field.size() && field[first] == 0)
        ++first;
    if (first == field.size())
        return 0;
    // Worked example: a 2048-bit modulus is stored in 257 bytes with a zero first byte. That gives
    // first = 1, so (257 - 1 - 1) * 8 = 2040, and the top byte (for example 0xC3) adds its 8
    // significant bits, for 2048.
    int bits = int(field.size() - first - 1) * 8;
    for (auto top = static_cast<unsigned char>(field[first]); top != 0; top >>= 1)
        ++bits;
    return bits;
}

int BitLength(ssh_key key)
{
    switch (ssh_key_type(key)) {
    case SSH_KEYTYPE_RSA:
    case SSH_KEYTYPE_RSA1:
        return BlobNumberBits(key, 1);
    case SSH_KEYTYPE_DSS:
        return BlobNumberBits(key, 0);
    case SSH_KEYTYPE_ECDSA_P384:
        return 384;
    case SSH_KEYTYPE_ECDSA_P521:
        return 521;
    // Any key type not listed above reads as 256, without looking at the key.
    default:  // Ed25519 and ECDSA P-256
        return 256;
    }
}

// Throws with libssh's own error text when the session has no server key to read.
TServerKeyInfo ServerKeyInfo(ssh_session session)
{
    ssh_key raw = nullptr;
    if (ssh_get_server_publickey(session, &raw) != SSH_OK)
        throw Exception(QStringLiteral("Can not read the SSH server key: ") + QString::fromUtf8(ssh_get_error(session)));
    const TKeyPtr key(raw);
    return TServerKeyInfo{Fingerprint(key.get()), BitLength(key.get())};
}

}  // namespace

QString KnownHostsFile()
{
    return DataFolder() + QStringLiteral("known_hosts");
}

QString UnknownServerKeyQuestion(const TServerKeyInfo& key)
{
    // The lines are separated by CR LF, and the fingerprint and length are placed inside the
    // second and third lines.
    return QStringLiteral("The authenticity of server can not be verified.\r\n"
                          "Fingerprint for the key received from server: ")
           + key.Fingerprint + QStringLiteral(".\r\n") + QStringLiteral("Key length: ") + QString::number(key.BitLength)
           + QStringLiteral(" bits.\r\n") + QStringLiteral("Are you sure you want to continue connecting?");
}

void VerifyServerKey(ssh_session session, const QString& hostLabel, const TConfirmServerKey& confirm)
{
    // The key is read before the known_hosts check so that every refusal below can name its
    // fingerprint.
    const TServerKeyInfo key = ServerKeyInfo(session);
    char* fileName = nullptr;
    // The file named in the messages is the session's own known_hosts option. It is empty when
    // libssh returns none.
    ssh_options_get(session, SSH_OPTIONS_KNOWNHOSTS, &fileName);
    const TCharPtr fileOwner(fileName);
    const QString file = fileName ? QString::fromLocal8Bit(fileName) : QString();

    switch (ssh_session_is_known_server(session)) {
    case SSH_KNOWN_HOSTS_OK:
        return;
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER:
        throw Exception(QStringLiteral("The SSH server key of %1 has changed (fingerprint %2): it does not match the key "
                                       "accepted before in %3. The connection is refused. If the server's key was "
                                       "replaced on purpose, remove its old line from that file.")
                            .arg(hostLabel, key.Fingerprint, file));
    // A missing file and a host not in the file both go on to the confirmation below.
    case SSH_KNOWN_HOSTS_NOT_FOUND:
    case SSH_KNOWN_HOSTS_UNKNOWN:
        break;
    case SSH_KNOWN_HOSTS_ERROR:
    default:
        throw Exception(QStringLiteral("Can not check the SSH server key of %1: %2")
                            .arg(hostLabel, QString::fromUtf8(ssh_get_error(session))));
    }

    // The mode is checked before anything is asked, so unattended runs never reach confirm.
    if (!IsWindowModeRun() || !confirm)
        throw Exception(QStringLiteral("The SSH server key of %1 is not known (fingerprint %2). An unattended run "
                                       "trusts only keys accepted before: connect once from the window, or add the "
                                       "server's key to %3.")
                            .arg(hostLabel, key.Fingerprint, file));
    if (!confirm(UnknownServerKeyQuestion(key)))
        throw Exception(QStringLiteral("The SSH server key of %1 was not accepted (fingerprint %2).").arg(hostLabel, key.Fingerprint));
    // Only a key the person accepted is stored; a failure to write it is reported even though the
    // key was accepted.
    if (ssh_session_update_known_hosts(session) != SSH_OK)
        throw Exception(QStringLiteral("Can not store the SSH server key of %1 in %2: %3")
                            .arg(hostLabel, file, QString::fromUtf8(ssh_get_error(session))));
}

}  // namespace quillmar
