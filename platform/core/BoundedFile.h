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
    // The file's bytes, or nothing with the reason in `why`, said of the
    // file ("it is not a regular file: a named pipe").
    [[nodiscard]] static std::optional<std::string> read(const std::string& path, std::size_t limit, std::string& why);
    // A bound in words: "4 MB", or "1000 bytes" where it is no whole
    // number of megabytes.
    [[nodiscard]] static std::string sizeWords(std::size_t bytes);
};

} // namespace core
