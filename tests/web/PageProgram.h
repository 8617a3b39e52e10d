#pragma once

#include "tests/support/PageProgramChoice.h"

#include <filesystem>
#include <string>

namespace webtest {

// Page processes started while one of these lives run a shell script of the
// test's in place of the page program. The scripts go in a folder of its
// own, which goes with it; the program chosen before is chosen again.
class PageProgram {
public:
    // The folder is `name` and this process's id, in the temporary folder.
    explicit PageProgram(const std::string& name);
    ~PageProgram();
    PageProgram(const PageProgram&) = delete;
    PageProgram& operator=(const PageProgram&) = delete;

    // Writes `lines` after a "#!/bin/sh" line as `file`.sh and has the
    // page processes from now on run it; with no lines, no file is written
    // and the program named is not there.
    std::filesystem::path use(const std::string& file, const std::string& lines);
    // The fake page program, playing `part`.
    std::filesystem::path play(const std::string& part);
    // Page processes started from now on run the program chosen before.
    void putBack() { choice_.putBack(); }

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

    // A frame of a stack as the sealed page's sanitizers print it, without
    // its name: "    #0 0x1  (<this test program>+0x<the offset of `code` in it>)".
    [[nodiscard]] static std::string unnamedFrame(const void* code);

private:
    std::filesystem::path folder_;
    uitest::PageProgramChoice choice_;
};

} // namespace webtest
