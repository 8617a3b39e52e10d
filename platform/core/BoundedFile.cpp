#include "platform/core/BoundedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace core {

namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// What a file that is not a regular one is, in words.
std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "of another kind";
}

// Closes the descriptor when it goes.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    [[nodiscard]] int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::string BoundedFile::sizeWords(std::size_t bytes)
{
    if (bytes >= kMegabyte && bytes % kMegabyte == 0) {
        return std::to_string(bytes / kMegabyte) + " MB";
    }
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> BoundedFile::read(const std::string& path, std::size_t limit, std::string& why,
                                             Failure* failure)
{
    const auto fail = [&why, failure](Failure kind, std::string reason) {
        why = std::move(reason);
        if (failure) {
            *failure = kind;
        }
        return std::nullopt;
    };
    if (failure) {
        *failure = Failure::None;
    }
    // Not blocking: opening a named pipe waits for a writer otherwise.
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd() < 0) {
        const int error = errno;
        return fail(error == ENOENT ? Failure::Missing : Failure::Unreadable, std::strerror(error));
    }
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) {
        return fail(Failure::Unreadable, std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return fail(Failure::NotRegular, "it is not a regular file: " + kindOf(status.st_mode));
    }
    const auto tooLarge = [&fail, limit] {
        return fail(Failure::TooLarge, "it is larger than " + sizeWords(limit) + ", the most it may hold");
    };
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        return tooLarge();
    }
    // One byte past the bound tells a file that grew meanwhile.
    std::string contents(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t got = 0;
    while (got < contents.size()) {
        const ssize_t n = ::read(file.fd(), contents.data() + got, contents.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return fail(Failure::Unreadable, std::strerror(errno));
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
        if (got > limit) {
            return tooLarge();
        }
        if (got == contents.size()) {
            contents.resize(std::min(contents.size() * 2, limit + 1));
        }
    }
    contents.resize(got);
    return contents;
}

} // namespace core
