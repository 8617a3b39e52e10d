/*
 * Reads or checks a file only after opening it without blocking and judging, through fstat on that
 * same descriptor, that it is a regular file within the byte bound. openRegular does that judging
 * for both read and check, Refusal writes the reason text and failure kind, and OpenFile closes
 * the descriptor on every return path. read then reads with a one-byte margin so that growth past
 * the size seen is caught.
 */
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
    // Owns the descriptor; -1 means none, and moving leaves the source at -1 so only one owner
    // closes it.
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    OpenFile(OpenFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    OpenFile& operator=(OpenFile&&) = delete;
    [[nodiscard]] int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::string BoundedFile::sizeWords(std::size_t bytes)
{
    // Whole megabytes only: 4194304 gives "4 MB", while 1572864 and 1000 are spelled out in bytes.
    if (bytes >= kMegabyte && bytes % kMegabyte == 0) {
        return std::to_string(bytes / kMegabyte) + " MB";
    }
    return std::to_string(bytes) + " bytes";
}

namespace {

// Says why the file was not read, in `why` and `failure`.
class Refusal {
public:
    // Resets the failure kind to None at once, so a successful call leaves None behind.
    Refusal(std::string& why, BoundedFile::Failure* failure) : why_(why), failure_(failure)
    {
        if (failure_) {
            *failure_ = BoundedFile::Failure::None;
        }
    }
    void operator()(BoundedFile::Failure kind, std::string reason) const
    {
        why_ = std::move(reason);
        if (failure_) {
            *failure_ = kind;
        }
    }
    void tooLarge(std::size_t limit) const
    {
        (*this)(BoundedFile::Failure::TooLarge,
                "it is larger than " + BoundedFile::sizeWords(limit) + ", the most it may hold");
    }

private:
    std::string& why_;
    BoundedFile::Failure* failure_;
};

// The file open for reading once judged a regular one of at most `limit`
// bytes (its size in `size`); a closed one, the refusal said, else.
OpenFile openRegular(const std::string& path, std::size_t limit, const Refusal& refuse, std::size_t& size)
{
    // Not blocking: opening a named pipe waits for a writer otherwise.
    OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd() < 0) {
        const int error = errno;
        // Only a missing name counts as Missing; every other open error, such as no permission, is
        // Unreadable.
        refuse(error == ENOENT ? BoundedFile::Failure::Missing : BoundedFile::Failure::Unreadable,
               std::strerror(error));
        return file;
    }
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) {
        refuse(BoundedFile::Failure::Unreadable, std::strerror(errno));
        // Returning a fresh closed object lets the opened one close as it leaves scope.
        return OpenFile(-1);
    }
    if (!S_ISREG(status.st_mode)) {
        refuse(BoundedFile::Failure::NotRegular, "it is not a regular file: " + kindOf(status.st_mode));
        return OpenFile(-1);
    }
    // The size is judged from the descriptor's status, before any byte is read.
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        refuse.tooLarge(limit);
        return OpenFile(-1);
    }
    size = static_cast<std::size_t>(status.st_size);
    return file;
}

} // namespace

bool BoundedFile::check(const std::string& path, std::size_t limit, std::string& why, Failure* failure)
{
    std::size_t size = 0;
    return openRegular(path, limit, Refusal(why, failure), size).fd() >= 0;
}

std::optional<std::string> BoundedFile::read(const std::string& path, std::size_t limit, std::string& why,
                                             Failure* failure)
{
    const Refusal refuse(why, failure);
    std::size_t size = 0;
    const OpenFile file = openRegular(path, limit, refuse, size);
    if (file.fd() < 0) {
        return std::nullopt;
    }
    // One byte past the bound tells a file that grew meanwhile.
    std::string contents(size + 1, '\0');
    std::size_t got = 0;
    // Reads until end of file, retrying interrupted reads. Example: a 10-byte file with a bound of
    // 100 gets an 11-byte buffer; if all 11 fill, the file grew, and the buffer doubles to 22,
    // capped at 101, so going past 100 bytes is refused as too large.
    while (got < contents.size()) {
        const ssize_t n = ::read(file.fd(), contents.data() + got, contents.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            refuse(Failure::Unreadable, std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
        if (got > limit) {
            refuse.tooLarge(limit);
            return std::nullopt;
        }
        if (got == contents.size()) {
            contents.resize(std::min(contents.size() * 2, limit + 1));
        }
    }
    // Trims to what was read; an empty file yields an empty string.
    contents.resize(got);
    return contents;
}

} // namespace core
