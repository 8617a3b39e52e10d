#pragma once

// A region database of a test's own: the region table as the shipped one
// holds it, with only the rows the test gives, so a test can hand the app
// one that lacks what its wheels read.

#include <filesystem>
#include <stdexcept>
#include <string>

#include <sqlite3.h>

namespace apptest {

// Writes the database at `path` (a file there already is replaced): the
// table pko4_region with the rows `inserts` adds ("INSERT INTO pko4_region
// VALUES (...);", or nothing for none).
inline void writeRegionDatabase(const std::filesystem::path& path, const std::string& inserts)
{
    std::filesystem::remove_all(path);
    sqlite3* db = nullptr;
    const std::string script = "CREATE TABLE pko4_region (id TEXT NOT NULL, name TEXT NOT NULL, pid TEXT NOT NULL, "
                               "level TEXT NOT NULL, first_word TEXT NOT NULL, pinyin TEXT NOT NULL);" +
                               inserts;
    const bool written = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                         sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!written) {
        throw std::runtime_error("could not write a region database");
    }
}

// The root and a city of it, without the province between them.
inline constexpr const char* kRegionRowsWithoutProvinces =
    "INSERT INTO pko4_region VALUES ('1', '中国', '0', '1', 'Z', 'zhongguo'),"
    "('110100', '市辖区', '110000', '3', 'S', 'shixiaqu');";

} // namespace apptest
