#pragma once

#include "connection/LoopbackListener.h"
#include "connection/SSHSession.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

namespace quillmar {

// Forwards every connection accepted on a loopback listener over a
// direct-tcpip channel of its own to one destination, as seen from the SSH
// server. One worker thread does all the work: libssh allows a session to
// be used by one thread at a time, so the session belongs to the worker
// from construction until Stop returns.
class TSSHForwarder {
public:
    TSSHForwarder(TSSHSessionPtr session, TLoopbackListener listener, QByteArray destinationHost, int destinationPort);
    ~TSSHForwarder();
    TSSHForwarder(const TSSHForwarder&) = delete;
    TSSHForwarder& operator=(const TSSHForwarder&) = delete;

    int LocalPort() const { return FLocalPort; }
    // True until Stop, or until the SSH connection is found lost (at the
    // next data or connection to forward).
    bool Running() const { return FRunning; }
    // Why forwarding stopped or a connection could not be forwarded; empty
    // when nothing failed.
    QString LastError() const;
    // Ends the worker, drops every forwarded connection and disconnects the
    // session. Waits for the worker; safe to call more than once.
    void Stop();

private:
    void SetLastError(const QString& text);
    void Run();

    TSSHSessionPtr FSession;
    TLoopbackListener FListener;
    QByteArray FDestinationHost;
    int FDestinationPort;
    int FLocalPort;
    // Stop writes to it to wake the worker out of poll.
    TUniqueFd FWakeRead;
    TUniqueFd FWakeWrite;
    std::atomic<bool> FRunning{true};
    mutable std::mutex FErrorLock;
    QString FLastError;
    std::thread FWorker;  // last: starts once everything above is set
};

}  // namespace quillmar
