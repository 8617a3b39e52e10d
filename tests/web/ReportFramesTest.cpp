// The app names the frames of a page process's sanitizer report, which the
// sealed page prints as module and offset, and leaves every other line as
// it came.

#include "platform/web/ReportFrames.h"
#include "tests/web/PageProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using web::ReportFrames;

// A function of this program, whose frame the report names.
[[gnu::noinline]] int aFunctionTheReportNames(int number) { return number * 3 + 1; }

TEST(ReportFrames, AFrameOfAModuleAndOffsetIsNamedWithItsFunctionAndPlace)
{
    if (ReportFrames::symbolizer().empty()) {
        GTEST_SKIP() << "no llvm-symbolizer on this machine: frames stay as they came";
    }
    const std::string frame =
        webtest::PageProgram::unnamedFrame(reinterpret_cast<const void*>(&aFunctionTheReportNames));
    ASSERT_FALSE(frame.empty());

    // clang's sanitizers write the module's build id after it; a frame
    // written with one blank before its module is named too.
    const std::string withBuildId = frame + " (BuildId: 22f6da03687015f9)";
    std::string oneBlank = frame;
    oneBlank.erase(oneBlank.find("  ("), 1);

    const auto named =
        ReportFrames::named({"ERROR: AddressSanitizer: heap-buffer-overflow", frame, withBuildId, oneBlank});

    ASSERT_EQ(named.size(), 4u);
    EXPECT_EQ(named[0], "ERROR: AddressSanitizer: heap-buffer-overflow");
    for (const std::string& line : {named[1], named[2], named[3]}) {
        EXPECT_EQ(line.rfind("    #0 0x1 in ", 0), 0u) << line;
        EXPECT_NE(line.find("aFunctionTheReportNames"), std::string::npos) << line;
        // Its place: this file and line where the build keeps line tables
        // (a build without them names at most its unit, at line 0).
        EXPECT_TRUE(line.find("ReportFramesTest.cpp:") != std::string::npos ||
                    line.find(":0:0 (/") != std::string::npos)
            << line;
        EXPECT_NE(line.find(" (/"), std::string::npos) << line;
    }
    // The module and offset stay, after the name, and the build id after them.
    const std::string module = frame.substr(frame.rfind('('));
    EXPECT_EQ(named[1].substr(named[1].size() - module.size()), module) << named[1];
    EXPECT_NE(named[2].find(module + " (BuildId: 22f6da03687015f9)"), std::string::npos) << named[2];
}

TEST(ReportFrames, WhatIsNoFrameItCanNameStaysAsItCame)
{
    const std::vector<std::string> lines = {
        "==12==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602000000018",
        "    #0 0x55d9e5aa36e0 in main main.cpp:3:5 (/bin/zentivo-page+0x1234)", // named already
        "    #1 0x55d9e5aa36e0  (zentivo-page+0x1234)",                          // not a path
        "    #2 0x55d9e5aa36e0  (/bin/zentivo-page+0x12zz)",                     // not a number
        "    #3 0x55d9e5aa36e0  (/bin/zentivo-page+0x--help)",                   // an option
        "    #4 0x55d9e5aa36e0  (/no/such/module+0x1234)",                       // nothing there
        "#5",
        "",
    };

    EXPECT_EQ(ReportFrames::named(lines), lines);
}

} // namespace
