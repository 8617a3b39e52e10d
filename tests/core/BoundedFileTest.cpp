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

namespace {

// A folder of the test's own, gone after it.
class BoundedFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() / ("zentivo-bounded-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    [[nodiscard]] std::string file(const std::string& name, const std::string& contents) const
    {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }

    // The settings that the file of these lines gives.
    [[nodiscard]] core::Settings settingsOf(const std::string& lines) const
    {
        const std::string path = file("settings.conf", lines);
        ::setenv("ZENTIVO_SETTINGS", path.c_str(), 1);
        auto settings = core::Settings::load();
        ::unsetenv("ZENTIVO_SETTINGS");
        return settings;
    }

    std::filesystem::path folder_;
};

TEST_F(BoundedFileTest, OnlyARegularFileWithinTheBoundIsRead)
{
    const std::string pipe = (folder_ / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string larger = file("larger", std::string(1001, 'x'));
    struct Case {
        std::string path;
        std::optional<std::string> contents;
        const char* why;
    };
    const Case cases[] = {
        {file("small", "abc"), "abc", ""},
        {file("empty", ""), "", ""},
        {file("at the bound", std::string(1000, 'x')), std::string(1000, 'x'), ""},
        {larger, std::nullopt, "it is larger than 1000 bytes, the most it may hold"},
        {folder_.string(), std::nullopt, "it is not a regular file: a folder"},
        {pipe, std::nullopt, "it is not a regular file: a named pipe"},
        {"/dev/zero", std::nullopt, "it is not a regular file: a device"},
        {(folder_ / "missing").string(), std::nullopt, "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_EQ(core::BoundedFile::read(c.path, 1000, why), c.contents);
        EXPECT_EQ(why, c.why);
    }
    EXPECT_EQ(core::BoundedFile::sizeWords(std::size_t{4} << 20), "4 MB");
    EXPECT_EQ(core::BoundedFile::sizeWords(1000), "1000 bytes");
}

TEST_F(BoundedFileTest, ASettingsFileLargerThanOneMegabyteIsNotRead)
{
    const auto settings = settingsOf("service_phone = 1\n" + std::string(1 << 20, '#'));
    EXPECT_EQ(settings.servicePhone, core::Settings{}.servicePhone);
    ASSERT_EQ(settings.refused.size(), 1u);
    EXPECT_EQ(settings.refused[0], "cannot read the settings file " + (folder_ / "settings.conf").string() +
                                       ": it is larger than 1 MB, the most it may hold");
}

// A comment starts at a "#" that begins a line or follows a blank, and is
// never part of a value; a "#" right after another character is.
TEST_F(BoundedFileTest, ACommentInTheSettingsFileEndsTheValueBeforeIt)
{
    const std::string kept = core::Settings{}.servicePhone;
    struct Case {
        const char* line;
        std::string phone;
    };
    const Case cases[] = {
        {"service_phone = 400-123-4567 # our line", "400-123-4567"},
        {"service_phone = 400-123-4567\t#our line", "400-123-4567"},
        {"service_phone = 400-123-4567 ## two # more", "400-123-4567"},
        {"service_phone = 400#123", "400#123"},
        {"service_phone = 400#123 # a comment", "400#123"},
        {"service_phone = # nothing but a comment", ""},
        {"# service_phone = 400-123-4567", kept},
        {"  # service_phone = 400-123-4567", kept},
        {"service_phone # = 400-123-4567", kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto settings = settingsOf(std::string(c.line) + "\n");
        EXPECT_EQ(settings.servicePhone, c.phone);
        EXPECT_TRUE(settings.refused.empty()) << settings.refused.front();
    }
    // A bound taken with its comment after it.
    EXPECT_EQ(settingsOf("request_timeout_ms = 2500 # two and a half seconds\n").requestTimeoutMs, 2500);
}

} // namespace
