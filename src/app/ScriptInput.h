#pragma once

#include <istream>
#include <streambuf>

namespace rl::app {

// Standard input for `--script -`, read with read(2) so that a wait for the next line also
// ends when a stop signal is pending (its descriptor becomes readable): the stream then
// ends as if the input had. in_avail() is positive when a line already sent can be read
// without waiting, which tells commands left over from commands not yet written.
class ScriptInputBuffer : public std::streambuf {
public:
    ScriptInputBuffer(int fd, int stopFd) : fd_(fd), stopFd_(stopFd) {}

protected:
    int_type underflow() override;
    std::streamsize showmanyc() override;

private:
    int fd_;
    int stopFd_;
    char buffer_[4096];
};

class ScriptInput : public std::istream {
public:
    ScriptInput(int fd, int stopFd) : std::istream(nullptr), buffer_(fd, stopFd) {
        rdbuf(&buffer_);
    }

private:
    ScriptInputBuffer buffer_;
};

} // namespace rl::app
