/*
 * Feeds a stream from a descriptor, blocking in poll() until input arrives or the stop descriptor
 * becomes readable.
 */
#include "app/ScriptInput.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace rl::app {

ScriptInputBuffer::int_type ScriptInputBuffer::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        // A negative stopFd_ means there is none, so only the input is polled.
        const int ready = ::poll(fds, stopFd_ >= 0 ? 2 : 1, -1);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return traits_type::eof();
        }
        // Tested before the input, so a pending stop wins even when more text is waiting.
        if (stopFd_ >= 0 && (fds[1].revents & POLLIN) != 0) {
            return traits_type::eof();
        }
        if (fds[0].revents == 0) {
            continue;
        }
        const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (n <= 0) {
            return traits_type::eof();
        }
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(*gptr());
    }
}

std::streamsize ScriptInputBuffer::showmanyc() {
    // The zero timeout makes this a peek that does not block.
    pollfd fd = {fd_, POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLIN | POLLHUP)) != 0 ? 1 : 0;
}

} // namespace rl::app
