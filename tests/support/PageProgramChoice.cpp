/*
 * Chooses the page program through an environment variable and restores it afterwards: the
 * constructor records any value already set, use overwrites it, and putBack, which the destructor
 * also runs, restores that value or unsets the variable.
 */
#include "tests/support/PageProgramChoice.h"

#include <cstdlib>

namespace uitest {

namespace {

constexpr const char* kName = "ZENTIVO_PAGE_PROGRAM";

} // namespace

PageProgramChoice::PageProgramChoice()
{
    if (const char* chosen = std::getenv(kName)) {
        before_ = chosen;
    }
}

PageProgramChoice::~PageProgramChoice() { putBack(); }

void PageProgramChoice::use(const std::string& program) { ::setenv(kName, program.c_str(), 1); }

void PageProgramChoice::putBack()
{
    if (before_) {
        ::setenv(kName, before_->c_str(), 1);
    } else {
        ::unsetenv(kName);
    }
}

} // namespace uitest
