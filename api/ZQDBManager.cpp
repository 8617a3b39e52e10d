#include "api/ZQDBManager.h"

#include "platform/core/BoundedFile.h"
#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"

#include <cstring>
#include <sqlite3.h>
#include <string_view>
#include <utility>

namespace {

// The statement's rows as regions, columns read by name.
std::vector<Region> readRows(sqlite3_stmt* statement)
{
    std::vector<Region> rows;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        Region region;
        for (int i = 0; i < columns; ++i) {
            const std::string column = sqlite3_column_name(statement, i);
            const auto* text = sqlite3_column_text(statement, i);
            core::Value value = text ? core::Value(reinterpret_cast<const char*>(text)) : core::Value();
            if (column == "id") region.autoID = value;
            else if (column == "name") region.name = value;
            else if (column == "pid") region.pid = value;
            else if (column == "level") region.level = value;
            else if (column == "first_word") region.first_word = value;
            else if (column == "pinyin") region.pinyin = value;
        }
        rows.push_back(std::move(region));
    }
    return rows;
}

// The id of the query "SELECT * FROM pko4_region WHERE pid = '<id>';",
// read by its fixed ends (an id of any length, without line breaks);
// nothing for any other text.
std::optional<std::string_view> childrenQueryParent(std::string_view sql)
{
    constexpr std::string_view kHead = "SELECT * FROM pko4_region WHERE pid = '";
    constexpr std::string_view kTail = "';";
    if (sql.size() < kHead.size() + kTail.size() || !sql.starts_with(kHead) || !sql.ends_with(kTail)) {
        return std::nullopt;
    }
    const std::string_view id = sql.substr(kHead.size(), sql.size() - kHead.size() - kTail.size());
    if (id.find_first_of("\r\n") != std::string_view::npos) {
        return std::nullopt;
    }
    return id;
}

// The database as the file held it when it was judged a regular one within
// the bound, opened read-only from those very bytes: nothing is written
// beside the file (no journal), and a file put in its place after the
// judgement (a named pipe among them) is never opened. Null, why in `why`,
// when it cannot be opened; the caller closes it.
sqlite3* openDatabase(std::string& why)
{
    const auto contents = core::BoundedFile::read(ZQDBManager::dbPath(), ZQDBManager::kFileLimit, why);
    if (!contents) {
        return nullptr;
    }
    sqlite3* db = nullptr;
    const auto size = static_cast<sqlite3_int64>(contents->size());
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(contents->size() + 1));
    if (bytes) {
        std::memcpy(bytes, contents->data(), contents->size());
    }
    if (!bytes || sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_deserialize(db, "main", std::exchange(bytes, nullptr), size, size + 1,
                            SQLITE_DESERIALIZE_READONLY | SQLITE_DESERIALIZE_FREEONCLOSE) != SQLITE_OK) {
        why = std::string("it cannot be opened: ") + (db ? sqlite3_errmsg(db) : "no memory");
        sqlite3_free(bytes);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

} // namespace

std::string ZQDBManager::dbPath() { return core::Bundle::main().pathForResource("pkodb", "sqlite"); }

std::optional<std::string> ZQDBManager::unusable()
{
    std::string why;
    sqlite3* db = openDatabase(why);
    if (!db) {
        return why;
    }
    // The first province row reads the table's definition and its pages: the
    // area wheels begin with the provinces.
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(db, "SELECT id, name, pid, level FROM pko4_region WHERE pid = ? LIMIT 1;", -1,
                                    &statement, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, kProvinceParentID, -1, SQLITE_STATIC);
        result = sqlite3_step(statement);
    }
    std::optional<std::string> unusable;
    if (result == SQLITE_DONE) {
        unusable = "its region table holds no province rows";
    } else if (result != SQLITE_ROW) {
        unusable = std::string("it holds no region table: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return unusable;
}

ZQDBManager::Regions ZQDBManager::run(const std::string& sql, const std::vector<std::string>& parameters,
                                      bool recordEach)
{
    std::string why;
    sqlite3* db = openDatabase(why);
    if (!db) {
        core::Log::line("数据库打开失败!");
        return std::nullopt;
    }
    std::vector<Region> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            sqlite3_bind_text(statement, static_cast<int>(i + 1), parameters[i].c_str(),
                              static_cast<int>(parameters[i].size()), SQLITE_TRANSIENT);
        }
        rows = readRows(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    if (recordEach) {
        for (const auto& region : rows) {
            setRegionArrayWithRegion(region);
        }
    }
    return rows;
}

ZQDBManager::Regions ZQDBManager::searchAreaTableInDB(const std::string& sql)
{
    // The one query form the area picker sends; its id is bound, never
    // pasted into the query.
    if (const auto parentID = childrenQueryParent(sql)) {
        return regionsWithParent(std::string(*parentID));
    }
    core::Log::line("region query refused: only the children query is served");
    return run("SELECT * FROM pko4_region WHERE 0;", {});
}

ZQDBManager::Regions ZQDBManager::regionsWithParent(const std::string& parentID)
{
    return run("SELECT * FROM pko4_region WHERE pid = ?;", {parentID});
}

ZQDBManager::Regions ZQDBManager::getAllCity() { return run("SELECT * FROM pko4_region WHERE level = '3';", {}); }

ZQDBManager::Regions ZQDBManager::getCityID(const std::string& regionID)
{
    return run("SELECT * FROM pko4_region WHERE id = ?;", {regionID});
}

ZQDBManager::Regions ZQDBManager::getAreaArray(const std::string& parentID)
{
    return run("SELECT * FROM pko4_region WHERE pid = ?;", {parentID}, true);
}

void ZQDBManager::setRegionArrayWithRegion(const Region& region)
{
    const std::string path = core::Bundle::main().documentsPath() + "/region.plist";
    // A field without a value is not stored, so the record is compared as it is kept.
    auto record = core::makeDictionary();
    for (const auto& [key, value] : {std::pair{"rautoID", region.autoID}, std::pair{"rname", region.name},
                                     std::pair{"rpid", region.pid}, std::pair{"rlevel", region.level}}) {
        if (core::isPropertyListValue(value)) {
            record->set(key, value);
        }
    }
    auto records = core::makeList();
    if (auto contents = core::readFile(path)) {
        auto existing = core::readPropertyList(*contents);
        if (existing && existing->isList()) {
            records = existing->list();
        }
    }
    const core::Value entry(record);
    for (const auto& item : *records) {
        if (item == entry) {
            return;
        }
    }
    records->append(entry);
    (void)core::writeFileAtomically(path, core::writePropertyList(core::Value(records)));
}
