#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace web {

// What a process's status text (/proc/<pid>/status) says of its memory, one
// named line at a time ("VmPTE:\t    1024 kB"). Both sides of a page read
// it: the app of each page process, and the page process of itself.
class ProcessStatus {
public:
    ProcessStatus() = delete;

    // The amount on the line named `name`, in bytes; nothing where the text
    // has no such line, or the line holds no amount in kB.
    [[nodiscard]] static std::optional<std::size_t> bytes(std::string_view status, std::string_view name);
};

} // namespace web
