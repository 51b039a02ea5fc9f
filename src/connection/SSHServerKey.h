#pragma once

#include <QString>

#include <functional>

struct ssh_session_struct;

namespace quillmar {

// Asked before an unknown server key is trusted; answers whether to go on.
// The question names the key's fingerprint and length.
using TConfirmServerKey = std::function<bool(const QString& question)>;

// The file of accepted server keys, in OpenSSH known_hosts format, in the
// program's data folder.
QString KnownHostsFile();

// What a server key looks like to a person comparing it.
struct TServerKeyInfo {
    QString Fingerprint;  // "SHA256:" + base64, as ssh-keygen -l prints it
    int BitLength = 0;
};

// The question put about a key not seen before.
QString UnknownServerKeyQuestion(const TServerKeyInfo& key);

// Checks the key of a connected session against the session's known_hosts
// file. A known key passes. A key that differs from the stored one is always
// refused. An unknown key is put to `confirm` only in window mode; unattended
// runs, and window runs without a confirmation, refuse it. An accepted key
// is appended to the file. A refusal raises an Exception naming the host
// and the fingerprint.
void VerifyServerKey(ssh_session_struct* session, const QString& hostLabel, const TConfirmServerKey& confirm);

}  // namespace quillmar
