#include "connection/SSHForwarder.h"

#include <libssh/libssh.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace quillmar {

void TSSHSessionFree::operator()(ssh_session session) const
{
    ssh_disconnect(session);
    ssh_free(session);
}

namespace {

constexpr int BufferSize = 32 * 1024;
// poll wakes for every socket event and for Stop; the time-out only bounds
// the wait should libssh hold data it read while blocked in another call.
constexpr int PollTimeoutMs = 500;

struct TChannelFree {
    void operator()(ssh_channel channel) const { ssh_channel_free(channel); }
};
using TChannelPtr = std::unique_ptr<ssh_channel_struct, TChannelFree>;

// One accepted connection and its channel.
struct TForward {
    TUniqueFd Client;
    TChannelPtr Channel;
    QByteArray ToClient;  // came through the channel, not yet taken by the client
    bool ClientEof = false;
    bool Done = false;
};

// Hands the client what it can take now; the rest waits in ToClient.
void SendToClient(TForward& forward, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t sent = ::send(forward.Client.Fd(), data, size_t(size), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                forward.Done = true;
            break;
        }
        data += sent;
        size -= sent;
    }
    if (!forward.Done)
        forward.ToClient.append(data, size);
}

void FlushToClient(TForward& forward)
{
    const QByteArray waiting = std::exchange(forward.ToClient, QByteArray());
    SendToClient(forward, waiting.constData(), waiting.size());
}

void ReadFromClient(TForward& forward, char* buffer)
{
    const ssize_t got = ::recv(forward.Client.Fd(), buffer, BufferSize, 0);
    if (got > 0) {
        if (ssh_channel_write(forward.Channel.get(), buffer, uint32_t(got)) != got)
            forward.Done = true;
    } else if (got == 0) {
        forward.ClientEof = true;
        ssh_channel_send_eof(forward.Channel.get());
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        forward.Done = true;
    }
}

// Moves what the channel holds to the client while the client keeps up;
// answers whether anything came. A channel the server has finished with
// ends the forward once the client has everything.
bool ReadFromChannel(TForward& forward, char* buffer)
{
    bool moved = false;
    while (!forward.Done && forward.ToClient.isEmpty()) {
        const int got = ssh_channel_read_nonblocking(forward.Channel.get(), buffer, BufferSize, 0);
        if (got == 0 || got == SSH_EOF)
            break;
        if (got < 0) {
            forward.Done = true;
            break;
        }
        moved = true;
        SendToClient(forward, buffer, got);
    }
    if (forward.ToClient.isEmpty()
        && (ssh_channel_is_eof(forward.Channel.get()) || ssh_channel_is_closed(forward.Channel.get())))
        forward.Done = true;
    return moved;
}

}  // namespace

TSSHForwarder::TSSHForwarder(TSSHSessionPtr session, TLoopbackListener listener, QByteArray destinationHost,
                             int destinationPort)
    : FSession(std::move(session))
    , FListener(std::move(listener))
    , FDestinationHost(std::move(destinationHost))
    , FDestinationPort(destinationPort)
    , FLocalPort(FListener.Port)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    FWakeRead = TUniqueFd(ends[0]);
    FWakeWrite = TUniqueFd(ends[1]);
    FWorker = std::thread([this] { Run(); });
}

TSSHForwarder::~TSSHForwarder()
{
    Stop();
}

QString TSSHForwarder::LastError() const
{
    const std::lock_guard guard(FErrorLock);
    return FLastError;
}

void TSSHForwarder::SetLastError(const QString& text)
{
    const std::lock_guard guard(FErrorLock);
    FLastError = text;
}

void TSSHForwarder::Stop()
{
    if (FWorker.joinable()) {
        const char wake = 1;
        [[maybe_unused]] const ssize_t written = ::write(FWakeWrite.Fd(), &wake, 1);
        FWorker.join();
    }
    FSession.reset();
    FListener.Socket = TUniqueFd();
    FRunning = false;
}

void TSSHForwarder::Run()
{
    ssh_session session = FSession.get();
    std::vector<TForward> forwards;
    std::vector<char> buffer(BufferSize);
    std::vector<pollfd> fds;
    constexpr size_t WakeIndex = 0, ListenerIndex = 1, SessionIndex = 2, FirstClientIndex = 3;

    for (;;) {
        fds.clear();
        fds.push_back({FWakeRead.Fd(), POLLIN, 0});
        fds.push_back({FListener.Socket.Fd(), POLLIN, 0});
        fds.push_back({-1, POLLIN, 0});
        for (const TForward& forward : forwards) {
            short events = 0;
            if (!forward.ClientEof)
                events |= POLLIN;
            if (!forward.ToClient.isEmpty())
                events |= POLLOUT;
            else
                fds[SessionIndex].fd = ssh_get_fd(session);  // someone can take channel data
            // A client that has hung up reports it on every poll; it is
            // watched again only while data for it waits.
            fds.push_back({events ? forward.Client.Fd() : -1, events, 0});
        }
        if (::poll(fds.data(), fds.size(), PollTimeoutMs) < 0 && errno != EINTR) {
            SetLastError(QStringLiteral("The SSH tunnel stopped: poll failed (%1).").arg(errno));
            break;
        }
        if (fds[WakeIndex].revents != 0)
            break;

        for (size_t i = 0; i < forwards.size(); ++i) {
            const short revents = fds[FirstClientIndex + i].revents;
            if ((revents & POLLOUT) != 0)
                FlushToClient(forwards[i]);
            if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !forwards[i].ClientEof && !forwards[i].Done)
                ReadFromClient(forwards[i], buffer.data());
        }

        if ((fds[ListenerIndex].revents & POLLIN) != 0) {
            for (int fd; (fd = ::accept4(FListener.Socket.Fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
                TForward forward{TUniqueFd(fd), TChannelPtr(ssh_channel_new(session)), {}, false, false};
                if (!forward.Channel
                    || ssh_channel_open_forward(forward.Channel.get(), FDestinationHost.constData(), FDestinationPort,
                                                "127.0.0.1", FLocalPort)
                           != SSH_OK) {
                    // The client sees its connection closed at once.
                    SetLastError(QStringLiteral("Can not open an SSH channel to %1:%2: %3")
                                     .arg(QString::fromUtf8(FDestinationHost))
                                     .arg(FDestinationPort)
                                     .arg(QString::fromUtf8(ssh_get_error(session))));
                    if (!ssh_is_connected(session))
                        break;
                    continue;
                }
                forwards.push_back(std::move(forward));
            }
        }

        // Reading one channel can bring in data for another: go round until
        // a pass moves nothing.
        for (bool moved = true; moved;) {
            moved = false;
            for (TForward& forward : forwards)
                if (!forward.Done && ReadFromChannel(forward, buffer.data()))
                    moved = true;
        }
        std::erase_if(forwards, [](const TForward& forward) { return forward.Done; });

        if (!ssh_is_connected(session)) {
            SetLastError(QStringLiteral("The SSH connection was lost: ") + QString::fromUtf8(ssh_get_error(session)));
            break;
        }
    }

    forwards.clear();
    // Connections still waiting to be accepted are refused rather than left
    // hanging; the descriptor itself is closed by Stop.
    ::shutdown(FListener.Socket.Fd(), SHUT_RDWR);
    FRunning = false;
}

}  // namespace quillmar
