/*
 * Checks that BoundedFile reads a path, or only judges it, as a regular file within a byte bound.
 * Also checks that Settings::load reads the settings file that an environment variable names. The
 * fixture gives each test process its own temporary folder. file() writes bytes there, and
 * settingsOf() points the variable at a written file for one load() call only, so no setting
 * reaches a later case. Each table case records the expected contents or values and the exact
 * refusal texts, and a loop compares them under SCOPED_TRACE so a failure names its case.
 */
#include "platform/core/BoundedFile.h"
#include "platform/core/Settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A folder of the test's own, gone after it.
class BoundedFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at once out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() / ("zentivo-bounded-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id is emptied first, so each test
        // starts with nothing in it.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    [[nodiscard]] std::string file(const std::string& name, const std::string& contents) const
    {
        const auto path = folder_ / name;
        // Binary mode writes the bytes unchanged. The stream is a temporary, so it is flushed and
        // closed before the path is returned.
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }

    // The settings that the file of these lines gives.
    [[nodiscard]] core::Settings settingsOf(const std::string& lines) const
    {
        // Every call rewrites the same settings.conf, so the file holds only these lines.
        const std::string path = file("settings.conf", lines);
        ::setenv("ZENTIVO_SETTINGS", path.c_str(), 1);
        // The variable is set just for this load() and removed after it, so a later load() in the
        // same process does not see this file.
        auto settings = core::Settings::load();
        ::unsetenv("ZENTIVO_SETTINGS");
        return settings;
    }

    std::filesystem::path folder_;
};

TEST_F(BoundedFileTest, OnlyARegularFileWithinTheBoundIsRead)
{
    const std::string pipe = (folder_ / "pipe").string();
    // The named pipe has no writer. Its case expects it refused as not a regular file, like the
    // folder and the device.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // 1001 bytes, one more than the bound of 1000 that every call below passes.
    const std::string larger = file("larger", std::string(1001, 'x'));
    using Failure = core::BoundedFile::Failure;
    struct Case {
        std::string path;
        std::optional<std::string> contents;
        const char* why;
        Failure failure;
    };
    // The bound holds its own value: 1000 bytes are read whole, while 1001 is TooLarge. A refused
    // path gives no contents and a reason in why, and a missing one gives the system's text for
    // the error.
    const Case cases[] = {
        {file("small", "abc"), "abc", "", Failure::None},
        {file("empty", ""), "", "", Failure::None},
        {file("at the bound", std::string(1000, 'x')), std::string(1000, 'x'), "", Failure::None},
        {larger, std::nullopt, "it is larger than 1000 bytes, the most it may hold", Failure::TooLarge},
        {folder_.string(), std::nullopt, "it is not a regular file: a folder", Failure::NotRegular},
        {pipe, std::nullopt, "it is not a regular file: a named pipe", Failure::NotRegular},
        {"/dev/zero", std::nullopt, "it is not a regular file: a device", Failure::NotRegular},
        {(folder_ / "missing").string(), std::nullopt, "No such file or directory", Failure::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        // Starts at Unreadable, a value no case expects, so a read that succeeds must itself set
        // None.
        auto failure = Failure::Unreadable;
        EXPECT_EQ(core::BoundedFile::read(c.path, 1000, why, &failure), c.contents);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(failure, c.failure);
        // The judgement alone, for a file another reader opens, is the same.
        std::string checkWhy;
        auto checkFailure = Failure::Unreadable;
        // check() takes the same path and bound and must give the same reason and failure. It
        // answers true just where read() gives contents.
        EXPECT_EQ(core::BoundedFile::check(c.path, 1000, checkWhy, &checkFailure), c.contents.has_value());
        EXPECT_EQ(checkWhy, c.why);
        EXPECT_EQ(checkFailure, c.failure);
    }
    // 4 << 20 is 4194304 bytes, shown as "4 MB", so a megabyte here is 1 << 20; 1000 is shown in
    // bytes.
    EXPECT_EQ(core::BoundedFile::sizeWords(std::size_t{4} << 20), "4 MB");
    EXPECT_EQ(core::BoundedFile::sizeWords(1000), "1000 bytes");
}

TEST_F(BoundedFileTest, ASettingsFileLargerThanOneMegabyteIsNotRead)
{
    // 18 bytes of a setting plus 1048576 bytes of '#' pass the 1 MB bound, so nothing is read and
    // service_phone keeps its default rather than 1.
    const auto settings = settingsOf("service_phone = 1\n" + std::string(1 << 20, '#'));
    EXPECT_EQ(settings.servicePhone, core::Settings{}.servicePhone);
    ASSERT_EQ(settings.refused.size(), 1u);
    EXPECT_EQ(settings.refused[0], "cannot read the settings file " + (folder_ / "settings.conf").string() +
                                       ": it is larger than 1 MB, the most it may hold; the app does not start "
                                       "without it");
    // The one refusal also stops the app, so stops holds the same text.
    EXPECT_EQ(settings.stops, settings.refused);
}

// A settings file is read as a person writes it: a byte-order mark before
// its first line is skipped; a file that is not UTF-8 text stops the app by
// its name; a line that is neither blank, a comment nor "key = value", or
// that sets a key again, is named by its number and the rest is read (a
// base address set twice stops the app); each key is judged on its final
// value (a bad or repeated base address in the file under a good one in the
// environment runs); a key or value is shown with its blanks but the space
// escaped; the merchant's values of the Alipay order string refuse what
// would split it there, by name, the default staying.
TEST_F(BoundedFileTest, ASettingsFileIsReadAsAPersonWritesIt)
{
    const std::string path = (folder_ / "settings.conf").string();
    const std::string good = "http://127.0.0.1:9/";
    // The default base address, expected wherever the base_url that counts is refused or never
    // read.
    const std::string builtIn = core::Settings{}.baseURL;
    // UTF-16 text as an editor saves it, little-endian, with and without its mark.
    const auto utf16 = [](const std::string& ascii, bool marked) {
        // Each ASCII byte becomes two, itself and a zero, as little-endian UTF-16 stores it. For
        // example, "a=" becomes 'a', 0, '=', 0, after FF FE when marked.
        std::string bytes = marked ? "\xFF\xFE" : "";
        for (const char c : ascii) {
            bytes += std::string{c, '\0'};
        }
        return bytes;
    };
    // The shared middle of the refusal texts for the merchant's order-string values.
    const std::string orderStringText = "UTF-8 text with no \"&\", \"=\", double quote, control character or blank";
    struct Case {
        const char* label;
        std::string contents;
        // Null leaves the base-address variable unset for that case.
        const char* environmentBaseURL;
        std::string baseURL;
        std::string seller;
        std::vector<std::string> refused;
        bool stops;
    };
    // A base_url given in the environment wins over the file, so a bad or repeated base_url in the
    // file under a good one there is not refused. A repeated base_url with none in the environment
    // stops the app even when both values match. A repeated alipay_seller keeps its first value
    // and is only named. A key with an invisible or ideographic space is an unknown key, shown
    // with that space escaped.
    const Case cases[] = {
        {"a byte-order mark before base_url",
         "\xEF\xBB\xBF"
         "base_url = " +
             good + "\n",
         nullptr,
         good,
         "",
         {},
         false},
        {"UTF-16 with its mark",
         utf16("base_url = " + good + "\n", true),
         nullptr,
         builtIn,
         "",
         {"cannot read the settings file " + path +
          ": it is not UTF-8 text: it begins with a UTF-16 byte-order mark; the app does not start without it"},
         true},
        {"UTF-16 without a mark",
         utf16("base_url = " + good + "\n", false),
         nullptr,
         builtIn,
         "",
         {"cannot read the settings file " + path +
          ": it is not UTF-8 text: it holds a zero byte; the app does not start without it"},
         true},
        {"Latin-1",
         "alipay_seller = caf\xE9\n",
         nullptr,
         builtIn,
         "",
         {"cannot read the settings file " + path +
          ": it is not UTF-8 text: it holds bytes that are not UTF-8; the app does not start without it"},
         true},
        {"a line without \"=\"",
         "# the demo\n\nbase_url " + good + "\nalipay_seller = 2088\n",
         nullptr,
         builtIn,
         "2088",
         {"line 3 of the settings file " + path + " is left out: \"base_url " + good +
          "\" is neither blank, a comment nor a setting (\"name = value\")"},
         false},
        {"a line without a key",
         "= 2088\n",
         nullptr,
         builtIn,
         "",
         {"line 1 of the settings file " + path +
          " is left out: \"= 2088\" is neither blank, a comment nor a setting (\"name = value\")"},
         false},
        {"a bad base_url under a good one in the environment",
         "base_url = nonsense\n",
         "http://127.0.0.1:9/",
         good,
         "",
         {},
         false},
        {"a bad base_url in the environment over a good one",
         "base_url = " + good + "\n",
         "nonsense",
         builtIn,
         "",
         {"base_url = \"nonsense\" is refused: it takes an http or https address with a host and no query or "
          "fragment, that ends with \"/\"; the app does not start without one"},
         true},
        {"alipay_seller holding \"&\"",
         "alipay_seller = 2088&total_fee=0.01\n",
         nullptr,
         builtIn,
         "",
         {"alipay_seller = \"2088&total_fee=0.01\" is refused: it takes " + orderStringText +
          "; the default stays (none)"},
         false},
        {"alipay_partner holding a double quote",
         "alipay_partner = 2088\"&seller_id=\"1\n",
         nullptr,
         builtIn,
         "",
         {"alipay_partner = \"2088\"&seller_id=\"1\" is refused: it takes " + orderStringText +
          "; the default stays (none)"},
         false},
        {"alipay_partner holding an ideographic space",
         "alipay_partner = 2088\u3000\n",
         nullptr,
         builtIn,
         "",
         {"alipay_partner = \"2088\\u3000\" is refused: it takes " + orderStringText + "; the default stays (none)"},
         false},
        {"base_url given twice",
         "base_url = " + good + "\n# the other service\nbase_url = http://127.0.0.1:10/\n",
         nullptr,
         good,
         "",
         {"line 3 of the settings file " + path +
          " sets \"base_url\" again, after line 1; the app does not start with two"},
         true},
        {"base_url given twice, the same both times",
         "base_url = " + good + "\nbase_url = " + good + "\n",
         nullptr,
         good,
         "",
         {"line 2 of the settings file " + path +
          " sets \"base_url\" again, after line 1; the app does not start with two"},
         true},
        {"base_url given twice under one in the environment",
         "base_url = http://127.0.0.1:10/\nbase_url = http://127.0.0.1:11/\n",
         "http://127.0.0.1:9/",
         good,
         "",
         {},
         false},
        {"alipay_seller given twice",
         "alipay_seller = 2088\nservice_phone = 1\nalipay_seller = 2099\n",
         nullptr,
         builtIn,
         "2088",
         {"line 3 of the settings file " + path + " is left out: it sets \"alipay_seller\" again, after line 1"},
         false},
        {"a key ending in an ideographic space",
         "base_url\u3000 = http://127.0.0.1:10/\n",
         nullptr,
         builtIn,
         "",
         {"unknown setting \"base_url\\u3000\" is left out"},
         false},
        {"a key holding a no-break space and a zero-width space",
         "base\u00a0url\u200b = http://127.0.0.1:10/\nalipay_seller = 2088\n",
         nullptr,
         builtIn,
         "2088",
         {"unknown setting \"base\\u00a0url\\u200b\" is left out"},
         false},
        {"alipay_return_url holding a blank",
         "alipay_return_url = http://h/a b\n",
         nullptr,
         builtIn,
         "",
         {"alipay_return_url = \"http://h/a b\" is refused: it takes an http or https address with a host and " +
          std::string("no \"&\", \"=\", double quote, control character or blank; the default stays (") +
          core::Settings{}.alipayReturnURL + ")"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ::setenv("ZENTIVO_SETTINGS", file("settings.conf", c.contents).c_str(), 1);
        // Only cases that give an environment value set it. Both variables are removed after
        // load() so no case inherits the last one.
        if (c.environmentBaseURL) {
            ::setenv("ZENTIVO_BASE_URL", c.environmentBaseURL, 1);
        }
        const auto settings = core::Settings::load();
        ::unsetenv("ZENTIVO_SETTINGS");
        ::unsetenv("ZENTIVO_BASE_URL");
        EXPECT_EQ(settings.baseURL, c.baseURL);
        EXPECT_EQ(settings.alipaySeller, c.seller);
        EXPECT_EQ(settings.refused, c.refused);
        // Only whether anything stops the app is compared here; the stop texts are checked by the
        // refused comparison above and the earlier test.
        EXPECT_EQ(!settings.stops.empty(), c.stops);
    }
}

// The merchant's values as the order string carries them are taken.
TEST_F(BoundedFileTest, TheMerchantsOrderStringValuesAreTakenAsWritten)
{
    // None of these values holds "&", "=", a double quote, a control character or a blank, so all
    // three are kept. The "#" in "/#/paid" follows "/", not a blank, so it stays part of the
    // value.
    const auto settings = settingsOf("alipay_partner = 2088000000000001\nalipay_seller = pay@example.com\n"
                                     "alipay_return_url = http://m.example.com/#/paid\n");
    EXPECT_TRUE(settings.refused.empty());
    EXPECT_EQ(settings.alipayPartner, "2088000000000001");
    EXPECT_EQ(settings.alipaySeller, "pay@example.com");
    EXPECT_EQ(settings.alipayReturnURL, "http://m.example.com/#/paid");
}

// A comment starts at a "#" that begins a line or follows a blank, and is
// never part of a value; a "#" right after another character is.
TEST_F(BoundedFileTest, ACommentInTheSettingsFileEndsTheValueBeforeIt)
{
    // Lines that are wholly comments set nothing, leaving this default.
    const std::string kept = core::Settings{}.servicePhone;
    struct Case {
        const char* line;
        std::string phone;
        bool leftOut = false; // no setting before its comment: the line is named
    };
    // Traced: in "400#123" the "#" follows "0", so it is kept. In "service_phone = # nothing…" it
    // follows a blank, leaving an empty value. In "service_phone # = …" the comment begins before
    // the "=", so the line holds no setting and is named.
    const Case cases[] = {
        {"service_phone = 400-123-4567 # our line", "400-123-4567"},
        {"service_phone = 400-123-4567\t#our line", "400-123-4567"},
        {"service_phone = 400-123-4567 ## two # more", "400-123-4567"},
        {"service_phone = 400#123", "400#123"},
        {"service_phone = 400#123 # a comment", "400#123"},
        {"service_phone = # nothing but a comment", ""},
        {"# service_phone = 400-123-4567", kept},
        {"  # service_phone = 400-123-4567", kept},
        {"service_phone # = 400-123-4567", kept, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A newline ends each line as a file would.
        const auto settings = settingsOf(std::string(c.line) + "\n");
        EXPECT_EQ(settings.servicePhone, c.phone);
        // Only the left-out line gives a refusal; a comment or an empty value gives none.
        EXPECT_EQ(settings.refused.size(), c.leftOut ? 1u : 0u);
    }
    // A bound taken with its comment after it.
    EXPECT_EQ(settingsOf("request_timeout_ms = 2500 # two and a half seconds\n").requestTimeoutMs, 2500);
}

} // namespace
