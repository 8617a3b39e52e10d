#pragma once

// Files a reader must refuse unread, without waiting: a folder, a named pipe
// no one writes to, a link to an endless device and a regular file past the
// reader's bound; and a folder of a test's own to put them in.

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace apptest {

// A folder made afresh for one test (mkdtemp), removed with all it holds
// when it goes.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentivo-scratch-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("could not make a scratch folder");
        }
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

enum class RefusedKind { Folder, NamedPipe, LinkToZero, OverBound };

inline constexpr RefusedKind kRefusedKinds[] = {RefusedKind::Folder, RefusedKind::NamedPipe, RefusedKind::LinkToZero,
                                                RefusedKind::OverBound};

inline const char* label(RefusedKind kind)
{
    switch (kind) {
    case RefusedKind::Folder: return "a folder";
    case RefusedKind::NamedPipe: return "a named pipe";
    case RefusedKind::LinkToZero: return "a link to /dev/zero";
    case RefusedKind::OverBound: return "one byte over its bound";
    }
    return "";
}

// Puts a file of that kind at `path` in place of what was there; the file
// over the bound is a sparse one, so nothing of it is written.
inline void makeRefused(const std::filesystem::path& path, RefusedKind kind, std::size_t bound)
{
    namespace fs = std::filesystem;
    fs::remove_all(path);
    fs::create_directories(path.parent_path());
    switch (kind) {
    case RefusedKind::Folder: fs::create_directory(path); return;
    case RefusedKind::NamedPipe:
        if (::mkfifo(path.c_str(), 0600) != 0) {
            throw std::runtime_error("could not make a named pipe");
        }
        return;
    case RefusedKind::LinkToZero: fs::create_symlink("/dev/zero", path); return;
    case RefusedKind::OverBound:
        std::ofstream{path};
        fs::resize_file(path, bound + 1);
        return;
    }
}

// The kind of file such a file is, its link not followed.
inline std::filesystem::file_type typeOf(RefusedKind kind)
{
    switch (kind) {
    case RefusedKind::Folder: return std::filesystem::file_type::directory;
    case RefusedKind::NamedPipe: return std::filesystem::file_type::fifo;
    case RefusedKind::LinkToZero: return std::filesystem::file_type::symlink;
    case RefusedKind::OverBound: return std::filesystem::file_type::regular;
    }
    return std::filesystem::file_type::none;
}

// What the app says of such a file when it refuses it (core::BoundedFile).
inline std::string refusal(RefusedKind kind, const std::string& boundInWords)
{
    switch (kind) {
    case RefusedKind::Folder: return "it is not a regular file: a folder";
    case RefusedKind::NamedPipe: return "it is not a regular file: a named pipe";
    case RefusedKind::LinkToZero: return "it is not a regular file: a device";
    case RefusedKind::OverBound: return "it is larger than " + boundInWords + ", the most it may hold";
    }
    return "";
}

} // namespace apptest
