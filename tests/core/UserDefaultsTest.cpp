/*
 * Checks the on-disk user defaults store, giving each test a fresh home folder. Values written by
 * one instance are read back by a later instance on the same folder, and the file is expected to
 * be readable by its owner only. Most tests first open an instance only to learn filePath(). They
 * then plant files there with writeFileAtomically and open a second instance, so what is checked
 * is that instance's load. A damaged or refused file is expected to be moved to a '.damaged' name
 * and logged once. A file that cannot be moved stays untouched, and later changes stay in memory.
 */
#include "platform/core/UserDefaults.h"
#include "platform/core/BoundedFile.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "tests/support/RefusedFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>

namespace {

class UserDefaultsTest : public testing::Test {
protected:
    // The folder name joins the process id and the test name, so tests in separate processes and
    // separate tests get separate folders. Removing it first drops anything an earlier run left
    // there.
    void SetUp() override
    {
        home_ =
            std::filesystem::temp_directory_path() / ("zentivo-defaults-" + std::to_string(::getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(home_);
    }
    void TearDown() override
    {
        // Capture is stopped here as well, so a test that fails before its own stopCapture does
        // not leave capturing on for the next test.
        core::Log::stopCapture();
        std::filesystem::remove_all(home_);
    }

    // The per-test folder given to every UserDefaults; each new instance on it sees what earlier
    // instances stored.
    std::filesystem::path home_;
};

TEST_F(UserDefaultsTest, ValuesSurviveARestart)
{
    {
        // This instance ends with the inner block, before the reopen, so the values must have
        // reached the file and not only memory.
        core::UserDefaults defaults(home_.string());
        defaults.setObject(core::Value("abc123"), "userZQToken");
        defaults.setBool(true, "firstLaunch");
        defaults.setObject(core::Value(core::makeDictionary({{"Score", core::Value("12")}})), "indexScoreData");
        defaults.setObject(core::Value(core::Data{1, 2, 3}), "blob");
        // The half second shows that a date keeps its fraction through the file rather than being
        // rounded to whole seconds.
        defaults.setObject(core::Value(core::Date{1700000000.5}), "lastUpdate");
    }
    core::UserDefaults reopened(home_.string());
    EXPECT_EQ(reopened.stringForKey("userZQToken"), "abc123");
    EXPECT_TRUE(reopened.boolForKey("firstLaunch"));
    EXPECT_EQ(reopened.objectForKey("indexScoreData").dictionary()->get("Score").text(), "12");
    EXPECT_EQ(reopened.objectForKey("blob").data(), (core::Data{1, 2, 3}));
    EXPECT_EQ(reopened.objectForKey("lastUpdate").date().seconds, 1700000000.5);
}

TEST_F(UserDefaultsTest, AbsentKeysAndRemoval)
{
    core::UserDefaults defaults(home_.string());
    // A missing key reads as false for a bool and as an empty, false-testing result for a string.
    EXPECT_FALSE(defaults.boolForKey("firstLaunch"));
    EXPECT_FALSE(defaults.stringForKey("missing"));
    defaults.setObject(core::Value("x"), "k");
    defaults.setObject(core::Value(), "k"); // setting nothing keeps the key
    EXPECT_EQ(defaults.stringForKey("k"), "x");
    defaults.removeObjectForKey("k");
    // A new instance is used so that the removal is shown to be written through to the file.
    EXPECT_FALSE(core::UserDefaults(home_.string()).stringForKey("k"));
}

TEST_F(UserDefaultsTest, FileIsReadableByItsOwnerOnly)
{
    core::UserDefaults defaults(home_.string());
    defaults.setObject(core::Value("secret"), "userZQToken");
    struct stat info {};
    ASSERT_EQ(::stat(defaults.filePath().c_str(), &info), 0);
    // Only the permission bits are compared: 0600 is read and write for the owner and nothing for
    // group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST_F(UserDefaultsTest, WritesCutOffBeforeTheirRenameAreRemovedWhenTheStoreLoads)
{
    // This instance is opened only for its path and dropped at once, so the files below are
    // planted before the store under test loads.
    const std::string path = core::UserDefaults(home_.string()).filePath();
    ASSERT_TRUE(core::writeFileAtomically(path, "{\"userZQToken\": \"good-token\"}"));
    // These names are shaped like the store's own leftover writes: '.tmp.' followed by digits.
    // Their content differs from the main file's, so reading one by mistake would show
    // 'old-token'.
    for (const char* stale : {".tmp.4242", ".tmp.1"}) {
        ASSERT_TRUE(core::writeFileAtomically(path + stale, "{\"userZQToken\": \"old-token\"}"));
    }
    // '.tmp.notes' has no digits after '.tmp.', so the cleanup must leave it in place.
    ASSERT_TRUE(core::writeFileAtomically(path + ".tmp.notes", "kept"));

    core::UserDefaults defaults(home_.string());

    EXPECT_EQ(defaults.stringForKey("userZQToken"), "good-token");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp.4242"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp.1"));
    EXPECT_TRUE(std::filesystem::exists(path + ".tmp.notes")) << "only what a write leaves behind";
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(UserDefaultsTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty)
{
    const std::string path = core::UserDefaults(home_.string()).filePath();
    // The JSON is cut off inside a string value, so it cannot be parsed.
    ASSERT_TRUE(core::writeFileAtomically(path, "{\"userZQToken\": \"abc"));
    core::Log::startCapture();
    core::UserDefaults defaults(home_.string());
    EXPECT_FALSE(defaults.stringForKey("userZQToken"));
    EXPECT_TRUE(core::Log::contains("damaged"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    // Once the damaged file is moved aside, writes go to a fresh file that a new instance reads
    // back.
    defaults.setObject(core::Value("new"), "userZQToken");
    EXPECT_EQ(core::UserDefaults(home_.string()).stringForKey("userZQToken"), "new");
}

// A stored file that is no regular file, or larger than a property list
// may be, is refused unread and at once (a named pipe no one writes to, an
// endless device), set aside whole as a damaged one is, and the store
// starts empty and keeps what is set after.
TEST_F(UserDefaultsTest, ARefusedFileIsSetAsideUnreadAndTheStoreStartsEmpty)
{
    namespace fs = std::filesystem;
    const std::string path = core::UserDefaults(home_.string()).filePath();
    for (const auto kind : apptest::kRefusedKinds) {
        SCOPED_TRACE(apptest::label(kind));
        // Each kind's refused file would take the same '.damaged' name. Removing the previous one
        // keeps the expected message on that plain name instead of a numbered one.
        fs::remove_all(path + ".damaged");
        // Builds this kind of refused file at the store path, sized against kPropertyListFileLimit
        // where the kind is about size.
        apptest::makeRefused(path, kind, core::kPropertyListFileLimit);
        core::Log::startCapture();
        const auto start = std::chrono::steady_clock::now();
        core::UserDefaults defaults(home_.string());
        // The two-second bound catches a load that blocks reading a pipe or an endless device
        // instead of refusing it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_FALSE(defaults.stringForKey("userZQToken"));
        // The log must hold exactly this one line. The refusal wording comes from the support
        // helper, with the limit written in words by BoundedFile::sizeWords.
        EXPECT_EQ(core::Log::captured(),
                  std::vector<std::string>{
                      "user defaults: the stored file is refused (" +
                      apptest::refusal(kind, core::BoundedFile::sizeWords(core::kPropertyListFileLimit)) +
                      "); set aside as zentivo.plist.damaged, starting empty"});
        core::Log::stopCapture();
        // symlink_status does not follow links, so the moved entry's own type is compared with the
        // kind made. This shows the refused entry itself was renamed.
        EXPECT_EQ(fs::symlink_status(path + ".damaged").type(), apptest::typeOf(kind))
            << "the file set aside is the one refused";
        defaults.setObject(core::Value("new"), "userZQToken");
        EXPECT_EQ(core::UserDefaults(home_.string()).stringForKey("userZQToken"), "new");
    }
}

// Each refused file is set aside under a name no earlier one holds, so the
// first (with the member's token) stays as it was; a folder holding the
// first name takes none of them.
TEST_F(UserDefaultsTest, EachRefusedFileIsSetAsideBesideTheEarlierOnes)
{
    namespace fs = std::filesystem;
    const std::string path = core::UserDefaults(home_.string()).filePath();
    // A folder already holds the plain '.damaged' name, with a file inside that must survive.
    // Every set-aside therefore has to take a numbered name, starting at '.1'.
    fs::create_directories(path + ".damaged");
    ASSERT_TRUE(core::writeFileAtomically(path + ".damaged/notes", "kept"));
    // Three broken contents: two JSON strings cut off midway, and a JSON list, which parses but is
    // not a dictionary.
    const char* stored[] = {"{\"userZQToken\": \"first", "{\"userZQToken\": \"second", "[\"third\"]"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(stored[i]);
        ASSERT_TRUE(core::writeFileAtomically(path, stored[i]));
        core::Log::startCapture();
        core::UserDefaults defaults(home_.string());
        // Trace for i = 0: the plain name is the folder, so the file goes to '.damaged.1'. The
        // store then writes 'new', which the next iteration overwrites with the next broken
        // content, and that one goes to '.damaged.2'.
        const std::string aside = "zentivo.plist.damaged." + std::to_string(i + 1);
        EXPECT_EQ(core::Log::captured(), std::vector<std::string>{"user defaults: the stored file is damaged; set "
                                                                  "aside as " +
                                                                  aside + ", starting empty"});
        core::Log::stopCapture();
        EXPECT_FALSE(defaults.stringForKey("userZQToken"));
        defaults.setObject(core::Value("new"), "userZQToken");
    }
    for (int i = 0; i < 3; ++i) {
        // Each numbered file holds exactly what was planted, so no later set-aside replaced an
        // earlier one.
        EXPECT_EQ(core::readFile(path + ".damaged." + std::to_string(i + 1)), stored[i]);
    }
    EXPECT_EQ(core::readFile(path + ".damaged/notes"), "kept");
    EXPECT_EQ(core::UserDefaults(home_.string()).stringForKey("userZQToken"), "new");
}

// A refused file that cannot be set aside (every name it could take is
// held) is left as it was: the store starts empty, says so once, keeps
// what is set in memory and never writes over the file.
TEST_F(UserDefaultsTest, AFileThatCannotBeSetAsideIsLeftUnwritten)
{
    namespace fs = std::filesystem;
    const std::string path = core::UserDefaults(home_.string()).filePath();
    ASSERT_TRUE(core::writeFileAtomically(path + ".damaged", "held"));
    // Fills '.damaged' and '.damaged.1' up to '.damaged.(kSetAsideNames-1)'. The log line below
    // names '.99' as the last, which fits kSetAsideNames being 100.
    for (int number = 1; number < core::kSetAsideNames; ++number) {
        ASSERT_TRUE(core::writeFileAtomically(path + ".damaged." + std::to_string(number), "held"));
    }
    const std::string damaged = "{\"userZQToken\": \"member-token";
    ASSERT_TRUE(core::writeFileAtomically(path, damaged));
    core::Log::startCapture();
    {
        core::UserDefaults defaults(home_.string());
        EXPECT_FALSE(defaults.stringForKey("userZQToken"));
        defaults.setObject(core::Value("new"), "userZQToken");
        defaults.setBool(true, "firstLaunch");
        defaults.removeObjectForKey("firstLaunch");
        // synchronize reports failure because the store will not write over the file it could not
        // move.
        EXPECT_FALSE(defaults.synchronize());
        EXPECT_EQ(defaults.stringForKey("userZQToken"), "new");
    }
    // There is only one line, though three changes were made: the warning comes at load and not at
    // each write.
    EXPECT_EQ(core::Log::captured(),
              std::vector<std::string>{"user defaults: the stored file is damaged; it cannot be set aside "
                                       "(zentivo.plist.damaged to zentivo.plist.damaged.99 are all taken), so it is "
                                       "left as it is and not written: starting empty, keeping changes in memory "
                                       "only"});
    EXPECT_EQ(core::readFile(path), damaged);
    // No name past the range was tried.
    EXPECT_FALSE(fs::exists(path + ".damaged." + std::to_string(core::kSetAsideNames)));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        ++files;
    }
    // The expected count is the kSetAsideNames held files plus the untouched store file. A
    // temporary file left by an attempted write would raise the count.
    EXPECT_EQ(files, static_cast<std::size_t>(core::kSetAsideNames) + 1) << "no temporary file left either";
}

} // namespace
