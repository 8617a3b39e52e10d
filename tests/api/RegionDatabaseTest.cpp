/*
 * Tests the region queries over the region table: each lookup goes through searchAreaTableInDB or
 * its wrappers regionsWithParent, getCityID and getAllCity, and answers Region values whose fields
 * are text. When nothing matches, a query answers an empty list. When the database cannot be
 * opened or is judged unusable, it answers null. getAreaArray and setRegionArrayWithRegion record
 * regions in region.plist under the documents folder, and duplicates are not recorded twice.
 * unusable() gives the reason the database at dbPath cannot serve, or nullopt when it can. Tests
 * that point the settings' resourceFolder elsewhere clear it at the end, so later tests find the
 * shipped database again.
 */
#include "TemporaryHome.h"

#include "api/ZQDBManager.h"
#include "platform/core/BoundedFile.h"
#include "platform/core/Bundle.h"
#include "platform/core/PropertyList.h"
#include "tests/support/RefusedFiles.h"
#include "tests/support/RegionTables.h"

#include <chrono>
#include <fstream>
#include <functional>

namespace {

// Adds nothing of its own; each test gets TemporaryHome's fresh home folder, fresh stores and log
// capture.
class RegionDatabase : public TemporaryHome {};

TEST_F(RegionDatabase, ProvincesUnderTheRootInFileOrderWithEveryField)
{
    // The rows must come back in the table's file order, so the first of the 31 provinces is
    // 110000 and the last is 650000, and every column, the pinyin included, must be copied into
    // the Region.
    const auto provinces = ZQDBManager::searchAreaTableInDB("SELECT * FROM pko4_region WHERE pid = '1';");
    ASSERT_TRUE(provinces);
    ASSERT_EQ(provinces->size(), 31u);
    const Region& first = provinces->front();
    EXPECT_EQ(first.autoID.text(), "110000");
    EXPECT_EQ(first.name.text(), "北京市");
    EXPECT_EQ(first.pid.text(), "1");
    EXPECT_EQ(first.level.text(), "2");
    EXPECT_EQ(first.first_word.text(), "B");
    EXPECT_EQ(first.pinyin.text(), "beijingshi");
    EXPECT_EQ(provinces->back().autoID.text(), "650000");
}

TEST_F(RegionDatabase, ChildrenOfOneProvinceAndNoChildren)
{
    // regionsWithParent answers the same rows as a pid query, so every child of 320000 carries
    // that pid and level 3, one below the provinces' level 2.
    const auto cities = ZQDBManager::regionsWithParent("320000");
    ASSERT_TRUE(cities);
    ASSERT_FALSE(cities->empty());
    for (const auto& city : *cities) {
        EXPECT_EQ(city.pid.text(), "320000");
        EXPECT_EQ(city.level.text(), "3");
    }
    // A district with no children gives a present but empty list, which a caller must tell apart
    // from the null a failed open gives.
    const auto none = ZQDBManager::searchAreaTableInDB("SELECT * FROM pko4_region WHERE pid = '110101';");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST_F(RegionDatabase, QuotesInTheIdFindNothingAndChangeNothing)
{
    // Each id holds quotes that would end the literal if spliced into the query; the test expects
    // the whole id to be treated as one pid value, so no row matches and nothing else runs.
    for (const char* id : {"1' OR '1'='1", "1'; DROP TABLE pko4_region; --", "'"}) {
        const auto rows =
            ZQDBManager::searchAreaTableInDB(std::string("SELECT * FROM pko4_region WHERE pid = '") + id + "';");
        ASSERT_TRUE(rows) << id;
        EXPECT_TRUE(rows->empty()) << id;
        // getCityID takes the same ids and must also answer a list, and an empty one.
        EXPECT_TRUE(ZQDBManager::getCityID(id)->empty()) << id;
    }
    // Still 31 provinces afterwards, so the DROP TABLE text changed nothing.
    EXPECT_EQ(ZQDBManager::regionsWithParent("1")->size(), 31u);
}

TEST_F(RegionDatabase, AVeryLongIdIsBoundLikeAnyOther)
{
    // 50000 digits, far longer than any real ID; it must be handled like a short one and match
    // nothing.
    const std::string id(50000, '1');
    const auto rows = ZQDBManager::searchAreaTableInDB("SELECT * FROM pko4_region WHERE pid = '" + id + "';");
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
    // The same id with a newline before the closing quote is refused: the answer is still an empty
    // list rather than null, and the refusal leaves a log line.
    const auto refused = ZQDBManager::searchAreaTableInDB("SELECT * FROM pko4_region WHERE pid = '" + id + "\n';");
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->empty());
    EXPECT_TRUE(core::Log::contains("region query refused"));
}

TEST_F(RegionDatabase, OtherQueries)
{
    const auto cities = ZQDBManager::getAllCity();
    ASSERT_TRUE(cities);
    // getAllCity must answer more than 300 rows, and getCityID exactly one row for an ID that
    // exists.
    EXPECT_GT(cities->size(), 300u);
    const auto one = ZQDBManager::getCityID("310000");
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ(one->front().name.text(), "上海市");
}

TEST_F(RegionDatabase, AreaArrayRecordsEachRegionOnce)
{
    // Called twice for the same parent; the plist must still hold each child only once, so the
    // second call adds nothing.
    ASSERT_TRUE(ZQDBManager::getAreaArray("110100"));
    ASSERT_TRUE(ZQDBManager::getAreaArray("110100"));
    // The plist's top level is a list with one dictionary per recorded region, and each dictionary
    // keeps the parent ID under rpid.
    const auto stored = core::readPropertyList(*core::readFile(core::Bundle::main().documentsPath() + "/region.plist"));
    ASSERT_TRUE(stored && stored->isList());
    EXPECT_EQ(stored->list()->size(), ZQDBManager::regionsWithParent("110100")->size());
    EXPECT_EQ(stored->list()->at(0).dictionary()->get("rpid").text(), "110100");
}

TEST_F(RegionDatabase, ARegionWithEmptyFieldsIsRecordedOnce)
{
    Region partial;
    partial.name = core::Value("无名");
    // Two default Regions and two partial ones, interleaved. Duplicates must be caught even when
    // fields are unset, and the first-seen order is kept, so the named region sits at index 1.
    ZQDBManager::setRegionArrayWithRegion(Region{});
    ZQDBManager::setRegionArrayWithRegion(partial);
    ZQDBManager::setRegionArrayWithRegion(Region{});
    ZQDBManager::setRegionArrayWithRegion(partial);
    const auto stored = core::readPropertyList(*core::readFile(core::Bundle::main().documentsPath() + "/region.plist"));
    ASSERT_TRUE(stored && stored->isList());
    ASSERT_EQ(stored->list()->size(), 2u);
    EXPECT_EQ(stored->list()->at(1).dictionary()->get("rname").text(), "无名");
}

TEST_F(RegionDatabase, MissingDatabaseGivesNothingAndALogLine)
{
    // Points resources at the home folder, which holds no database.
    core::Settings::current().resourceFolder = home_.string();
    // With no database, queries answer null rather than an empty list, and the failed open is
    // logged.
    EXPECT_FALSE(ZQDBManager::regionsWithParent("1"));
    EXPECT_FALSE(ZQDBManager::getAllCity());
    EXPECT_TRUE(core::Log::contains("数据库打开失败!"));
    // Trying to open must not leave a new, empty database file in the folder it looked in.
    EXPECT_FALSE(std::filesystem::exists(home_ / "pkodb.sqlite"));
    core::Settings::current().resourceFolder.clear();
}

// The database the app judges as it starts: the shipped one serves; one that
// is no regular file, is larger than its bound, is missing, is no database,
// holds no region table or no province rows in it is refused by why, each
// at once and unopened where it is no regular file, and a query of it gives
// nothing.
TEST_F(RegionDatabase, ADatabaseThatCannotServeIsJudgedUnusableAtOnce)
{
    namespace fs = std::filesystem;
    // Read while resourceFolder is still unset, so this is the shipped database's path; the file
    // is copied back at the end to show that a good file serves again.
    const std::string shipped = ZQDBManager::dbPath();
    EXPECT_EQ(ZQDBManager::unusable(), std::nullopt);
    const apptest::ScratchFolder resources;
    core::Settings::current().resourceFolder = resources.path().string();
    // The same call now answers a path inside the scratch folder, and every case builds its file
    // there.
    const fs::path database = ZQDBManager::dbPath();
    struct Case {
        std::string label;
        std::function<void()> make;
        std::string why;
    };
    std::vector<Case> cases;
    // One case for each kind in kRefusedKinds, built by makeRefused with the size limit. The
    // expected reason is built from the limit's size in words. The [=] capture copies database and
    // kind, so the lambda outlives the loop variable.
    for (const auto kind : apptest::kRefusedKinds) {
        cases.push_back({apptest::label(kind), [=] { apptest::makeRefused(database, kind, ZQDBManager::kFileLimit); },
                         apptest::refusal(kind, core::BoundedFile::sizeWords(ZQDBManager::kFileLimit))});
    }
    // For a missing file the expected reason is the system's own error text.
    cases.push_back({"missing", [&] { fs::remove_all(database); }, "No such file or directory"});
    // An empty file and 4096 bytes of x both fail with the database's own error after "it holds no
    // region table", the first for lack of the table and the second as not a database.
    cases.push_back(
        {"empty", [&] { std::ofstream{database}; }, "it holds no region table: no such table: pko4_region"});
    cases.push_back({"text", [&] { std::ofstream(database) << std::string(4096, 'x'); },
                     "it holds no region table: file is not a database"});
    // A region table without rows, and one with the root and a city but no
    // province under the root.
    cases.push_back(
        {"no rows", [&] { apptest::writeRegionDatabase(database, ""); }, "its region table holds no province rows"});
    cases.push_back({"no province rows",
                     [&] { apptest::writeRegionDatabase(database, apptest::kRegionRowsWithoutProvinces); },
                     "its region table holds no province rows"});
    // Each case starts from no file at all, so one case's file never carries into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(database);
        c.make();
        const auto start = std::chrono::steady_clock::now();
        // unusable() must give exactly this case's reason, and the query after it must give null
        // or an empty list, both within two seconds.
        EXPECT_EQ(ZQDBManager::unusable(), c.why);
        const auto rows = ZQDBManager::regionsWithParent("1");
        EXPECT_TRUE(!rows || rows->empty());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    // After the shipped file is restored at the same path, unusable() answers nullopt and the 31
    // provinces come back, so a verdict from a refused case does not stick.
    fs::remove_all(database);
    fs::copy_file(shipped, database);
    EXPECT_EQ(ZQDBManager::unusable(), std::nullopt);
    EXPECT_EQ(ZQDBManager::regionsWithParent("1")->size(), 31u);
    core::Settings::current().resourceFolder.clear();
}

} // namespace
