#include "connection/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace quillmar {

TUniqueFd::~TUniqueFd()
{
    if (FFd >= 0)
        ::close(FFd);
}

TUniqueFd& TUniqueFd::operator=(TUniqueFd&& other) noexcept
{
    if (this != &other) {
        if (FFd >= 0)
            ::close(FFd);
        FFd = other.Release();
    }
    return *this;
}

int TUniqueFd::Release()
{
    return std::exchange(FFd, -1);
}

namespace {

TUniqueFd ListenOn(int port)
{
    TUniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.IsValid())
        return {};
    // Lets a tunnel opened again right after closing get its port back
    // while old connections linger in TIME_WAIT; a port another socket
    // listens on still fails to bind.
    const int reuse = 1;
    ::setsockopt(socket.Fd(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {};
    if (::listen(socket.Fd(), SOMAXCONN) != 0)
        return {};
    return socket;
}

}  // namespace

std::optional<TLoopbackListener> ListenOnFirstFreePort(int firstPort, int attempts)
{
    for (int port = firstPort; port < firstPort + attempts && port <= 65535; ++port) {
        TUniqueFd socket = ListenOn(port);
        if (socket.IsValid())
            return TLoopbackListener{std::move(socket), port};
    }
    return std::nullopt;
}

}  // namespace quillmar
