#pragma once

#include "api/Region.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// Read access to the region database shipped among the resources: a
// regular file of at most kFileLimit bytes, judged before it is read (a
// folder, a named pipe or a device is never opened) and opened read-only
// from the bytes judged, so nothing is ever written among the resources.
// Every query gives nothing when the database cannot be opened (and logs
// "数据库打开失败!"), else the rows in the order the query gives.
class ZQDBManager {
public:
    using Regions = std::optional<std::vector<Region>>;

    static constexpr std::size_t kFileLimit = std::size_t{32} << 20;
    // The id of the region table's root, whose children are the provinces.
    static constexpr const char* kProvinceParentID = "1";

    [[nodiscard]] static std::string dbPath();
    // Why the database cannot serve the app, said of it ("it is not a
    // regular file: a named pipe", "it holds no region table: ...", "its
    // region table holds no province rows"), or nothing when it is a regular
    // file within the bound that opens and holds its region table with the
    // provinces under its root. The app judges it once as it starts.
    [[nodiscard]] static std::optional<std::string> unusable();
    // The children of a region: the query form "SELECT * FROM pko4_region
    // WHERE pid = '<id>';" is the one the area picker sends.
    [[nodiscard]] static Regions searchAreaTableInDB(const std::string& sql);
    [[nodiscard]] static Regions getAllCity();
    [[nodiscard]] static Regions getCityID(const std::string& regionID);
    [[nodiscard]] static Regions getAreaArray(const std::string& parentID);
    // Adds the region's record to "region.plist" in the documents folder.
    static void setRegionArrayWithRegion(const Region& region);

    // The children of a parent region, with the id bound as a parameter.
    [[nodiscard]] static Regions regionsWithParent(const std::string& parentID);

private:
    [[nodiscard]] static Regions run(const std::string& sql, const std::vector<std::string>& parameters,
                                     bool recordEach = false);
};
