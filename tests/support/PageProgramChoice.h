#pragma once

#include <optional>
#include <string>

namespace uitest {

// Chooses the program that page processes started while it lives run
// (ZENTIVO_PAGE_PROGRAM, which PageProcess::programPath reads), and puts
// back what was chosen before, or nothing, when it goes.
class PageProgramChoice {
public:
    PageProgramChoice();
    ~PageProgramChoice();
    PageProgramChoice(const PageProgramChoice&) = delete;
    PageProgramChoice& operator=(const PageProgramChoice&) = delete;

    // Page processes started from now on run `program`.
    void use(const std::string& program);
    // Page processes started from now on run what they ran before this was made.
    void putBack();

private:
    std::optional<std::string> before_;
};

} // namespace uitest
