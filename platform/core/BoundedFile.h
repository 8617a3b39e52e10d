#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace core {

// A file read by a name a person gives (a photo, the settings file, a
// replay): only a regular file, and only one that holds at most a bound,
// judged before anything is read. A folder, a named pipe or a device (an
// endless one such as /dev/zero among them) is refused without waiting for
// a writer, as is a file larger than the bound or one that grows past it as
// it is read.
class BoundedFile {
public:
    // Why a file was not read, for a caller that answers each alike.
    enum class Failure {
        None,
        Missing,    // no file of that name
        NotRegular, // a folder, a named pipe, a device, a socket
        TooLarge,   // past the bound, or grew past it as it was read
        Unreadable, // any other failure of the system (no permission, no descriptor left)
    };

    // The file's bytes, or nothing with the reason in `why`, said of the
    // file ("it is not a regular file: a named pipe"), and its kind in
    // `failure` when one is given.
    [[nodiscard]] static std::optional<std::string> read(const std::string& path, std::size_t limit, std::string& why,
                                                         Failure* failure = nullptr);
    // Whether the file is one read() would take, judged by its kind and
    // size alone, nothing of it read: for a file another reader opens by
    // its name (a database). Nothing is waited for either.
    [[nodiscard]] static bool check(const std::string& path, std::size_t limit, std::string& why,
                                    Failure* failure = nullptr);
    // A bound in words: "4 MB", or "1000 bytes" where it is no whole
    // number of megabytes.
    [[nodiscard]] static std::string sizeWords(std::size_t bytes);
};

} // namespace core
