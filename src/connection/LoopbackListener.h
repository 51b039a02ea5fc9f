#pragma once

#include <optional>

namespace quillmar {

// Owns one file descriptor (a socket or a pipe end) and closes it when it
// goes.
class TUniqueFd {
public:
    TUniqueFd() = default;
    explicit TUniqueFd(int fd) : FFd(fd) {}
    ~TUniqueFd();
    TUniqueFd(TUniqueFd&& other) noexcept : FFd(other.Release()) {}
    TUniqueFd& operator=(TUniqueFd&& other) noexcept;
    TUniqueFd(const TUniqueFd&) = delete;
    TUniqueFd& operator=(const TUniqueFd&) = delete;

    int Fd() const { return FFd; }
    bool IsValid() const { return FFd >= 0; }
    int Release();

private:
    int FFd = -1;
};

// A listening TCP socket on 127.0.0.1 and the port it got.
struct TLoopbackListener {
    TUniqueFd Socket;
    int Port = 0;
};

// Listens on 127.0.0.1 at the first port from firstPort on that can be
// bound, trying at most `attempts` ports. Binding is the test of whether a
// port is in use, so no other program can take the port between the test
// and the listening. Nothing when every port tried is taken.
std::optional<TLoopbackListener> ListenOnFirstFreePort(int firstPort, int attempts);

}  // namespace quillmar
