/*
 * Turns property-list values into JSON and back, and keeps the files that hold them. On write,
 * dates and data become tagged one-entry objects, and items of other kinds are dropped. On read,
 * the tags are turned back into values, and a null or bad Base64 anywhere makes the whole read
 * fail. writeFileAtomically writes to "<path>.tmp.<pid>", syncs it, then renames it over the
 * target. removeInterruptedWrites deletes leftovers of exactly that form. setAside moves a damaged
 * file to the first free ".damaged" name without replacing anything. readFile reads through
 * BoundedFile with the size limit.
 */
#include "platform/core/PropertyList.h"

#include "platform/core/Base64.h"
#include "platform/core/BoundedFile.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// Dates and data have no JSON form of their own; they are written as
// one-entry objects {"$date": seconds} and {"$data": "Base64"}.
Value toJsonShape(const Value& value)
{
    // Recurses through lists and dictionaries, so a tagged date or data value may sit at any
    // depth.
    switch (value.kind()) {
    case Value::Kind::Date: return Value(makeDictionary({{"$date", Value(value.date().seconds)}}));
    case Value::Kind::Data: return Value(makeDictionary({{"$data", Value(base64Encode(value.data()))}}));
    case Value::Kind::List: {
        auto list = makeList();
        for (const auto& item : *value.list()) {
            // An item that is not a property-list value is skipped instead of failing the write: a
            // list [1, null, "a"] is written as [1, "a"].
            if (isPropertyListValue(item)) {
                list->append(toJsonShape(item));
            }
        }
        return Value(list);
    }
    case Value::Kind::Dictionary: {
        auto dictionary = makeDictionary();
        for (const auto& [key, item] : *value.dictionary()) {
            if (isPropertyListValue(item)) {
                dictionary->set(key, toJsonShape(item));
            }
        }
        return Value(dictionary);
    }
    // Texts, numbers and booleans are JSON already; any other top-level kind is handed to
    // writeJson as it is.
    default: return value;
    }
}

std::optional<Value> fromJsonShape(const Value& value)
{
    switch (value.kind()) {
    // A property list has no null, so one null anywhere makes the caller's whole read give
    // nothing.
    case Value::Kind::Null: return std::nullopt;
    case Value::Kind::List: {
        auto list = makeList();
        for (const auto& item : *value.list()) {
            auto converted = fromJsonShape(item);
            if (!converted) {
                return std::nullopt;
            }
            list->append(*converted);
        }
        return Value(list);
    }
    case Value::Kind::Dictionary: {
        const auto& source = *value.dictionary();
        // Only a dictionary with exactly this one key and a number is a date; {"$date": 5, "x": 1}
        // or {"$date": "5"} stays an ordinary dictionary.
        if (source.size() == 1 && source.contains("$date") && source.get("$date").isNumber()) {
            return Value(Date{source.get("$date").real()});
        }
        if (source.size() == 1 && source.contains("$data") && source.get("$data").isText()) {
            auto data = base64Decode(source.get("$data").text());
            // Text that is not valid Base64 fails the read instead of falling back to an ordinary
            // dictionary.
            if (!data) {
                return std::nullopt;
            }
            return Value(std::move(*data));
        }
        auto dictionary = makeDictionary();
        for (const auto& [key, item] : source) {
            auto converted = fromJsonShape(item);
            if (!converted) {
                return std::nullopt;
            }
            dictionary->set(key, *converted);
        }
        return Value(dictionary);
    }
    default: return value;
    }
}

} // namespace

// Null, and any kind not listed here, gives false; toJsonShape uses this to drop such items from
// lists and dictionaries.
bool isPropertyListValue(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Text:
    case Value::Kind::Integer:
    case Value::Kind::Real:
    case Value::Kind::Boolean:
    case Value::Kind::Date:
    case Value::Kind::Data:
    case Value::Kind::List:
    case Value::Kind::Dictionary: return true;
    default: return false;
    }
}

std::string writePropertyList(const Value& value) { return writeJson(toJsonShape(value)); }

// Gives nothing when the text is not JSON, or when fromJsonShape finds a null or bad Base64 in it.
std::optional<Value> readPropertyList(std::string_view text)
{
    auto parsed = parseJson(text);
    if (!parsed) {
        return std::nullopt;
    }
    return fromJsonShape(*parsed);
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp.";

} // namespace

bool writeFileAtomically(const std::string& path, std::string_view contents)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path target(path);
    if (target.has_parent_path()) {
        // A failure to create the folders is ignored here; it then shows as the open failure
        // below, which is logged.
        fs::create_directories(target.parent_path(), error);
    }
    // The process id in the name keeps two processes that write the same path from sharing a
    // temporary, such as "prefs.json.tmp.4211".
    const std::string temporary = path + std::string(kTemporaryMark) + std::to_string(::getpid());
    // O_TRUNC clears a leftover from an earlier write by the same pid; mode 0600 gives access to
    // the owner only.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::line("cannot write " + target.filename().string() + ": " + std::strerror(errno));
        return false;
    }
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop resumes at the offset; EINTR retries, and
    // any other error stops with `written` short.
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The fsync comes before the rename so that the new name never points at contents still
    // unwritten; a failed fsync counts as incomplete.
    const bool complete = written == contents.size() && ::fsync(fd) == 0;
    ::close(fd);
    // rename replaces the target in one step, so readers see the whole old file or the whole new
    // one; on any failure the temporary is removed.
    if (!complete || ::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::line("cannot write " + target.filename().string() + ": " + std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

namespace {

// Moves the file to the name when no file holds that name, as one step: 0,
// or the error (EEXIST when the name is taken).
int moveWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // EINVAL or ENOSYS means the flag is not supported here; every other error, EEXIST among them,
    // goes back to the caller.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A kernel or file system that cannot rename without replacing: the
    // file takes the second name only where none is (link never replaces),
    // then leaves the first. A folder cannot be moved this way.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    ::unlink(from.c_str());
    return 0;
}

} // namespace

std::optional<std::string> setAside(const std::string& path, std::string& why)
{
    const std::string name = std::filesystem::path(path).filename().string();
    // Number 0 is ".damaged" and n is ".damaged.n". With "cfg.damaged" and "cfg.damaged.1" taken,
    // the file becomes "cfg.damaged.2".
    for (int number = 0; number < kSetAsideNames; ++number) {
        const std::string suffix = number == 0 ? ".damaged" : ".damaged." + std::to_string(number);
        const int error = moveWithoutReplacing(path, path + suffix);
        if (error == 0) {
            return name + suffix;
        }
        // ENOTEMPTY comes from a folder meeting a non-empty folder of that name; like EEXIST it
        // means the name is taken. Any other error stops the search.
        if (error != EEXIST && error != ENOTEMPTY) {
            why = std::strerror(error);
            return std::nullopt;
        }
    }
    why = name + ".damaged to " + name + ".damaged." + std::to_string(kSetAsideNames - 1) + " are all taken";
    return std::nullopt;
}

void removeInterruptedWrites(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
    std::error_code error;
    // When the folder cannot be listed, nothing is removed and nothing is said.
    fs::directory_iterator entries(target.has_parent_path() ? target.parent_path() : fs::path("."), error);
    if (error) {
        return;
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        // The prefix must be followed by one or more digits only: "p.json.tmp.123" matches, while
        // "p.json.tmp." and "p.json.tmp.12a" do not. The pid is not checked.
        const bool numbered = name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
                              name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
        // Folders are never removed; errors from is_directory or remove are ignored, and the walk
        // goes on.
        if (numbered && !entry.is_directory(error)) {
            fs::remove(entry.path(), error);
        }
    }
}

std::optional<std::string> readFile(const std::string& path, std::string* refusal)
{
    std::string why;
    BoundedFile::Failure failure{};
    auto contents = BoundedFile::read(path, kPropertyListFileLimit, why, &failure);
    if (!contents && refusal) {
        *refusal = failure == BoundedFile::Failure::Missing ? std::string() : why;
    }
    return contents;
}

} // namespace core
