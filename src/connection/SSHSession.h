#pragma once

#include <memory>

struct ssh_session_struct;

namespace quillmar {

// A libssh session, disconnected and freed when it goes.
struct TSSHSessionFree {
    void operator()(ssh_session_struct* session) const;
};
using TSSHSessionPtr = std::unique_ptr<ssh_session_struct, TSSHSessionFree>;

}  // namespace quillmar
