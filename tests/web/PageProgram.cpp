/*
 * Gives each test a temporary folder, named with this process's id, for shell scripts that page
 * processes run in place of the page program; `use` writes a script and points the program choice
 * at it, and the destructor deletes the folder. `unnamedFrame` builds a sanitizer-style stack
 * frame line for a function of this program.
 */
#include "tests/web/PageProgram.h"

#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace webtest {

PageProgram::PageProgram(const std::string& name)
    : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
{
    std::filesystem::create_directories(folder_);
}

PageProgram::~PageProgram()
{
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
}

std::filesystem::path PageProgram::use(const std::string& file, const std::string& lines)
{
    const auto program = folder_ / (file + ".sh");
    // With empty lines the choice still names the unwritten path, so a page process started
    // afterwards finds no program.
    if (!lines.empty()) {
        std::ofstream(program) << "#!/bin/sh\n" << lines << "\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    choice_.use(program.string());
    return program;
}

std::filesystem::path PageProgram::play(const std::string& part)
{
    // exec makes the fake program take the script's pid, and "$@" passes the page process's
    // arguments on to it.
    return use(part, "exec '" + std::string(ZENTIVO_FAKE_PAGE_PROGRAM) + "' " + part + " \"$@\"");
}

std::string PageProgram::unnamedFrame(const void* code)
{
    Dl_info module{};
    if (::dladdr(code, &module) == 0) {
        return {};
    }
    std::ostringstream frame;
    // The offset is the function's address minus the module's load base, so code at base + 0x1a2b
    // prints as "+0x1a2b".
    frame << "    #0 0x1  (" << std::filesystem::read_symlink("/proc/self/exe").string() << "+0x" << std::hex
          << reinterpret_cast<std::uintptr_t>(code) - reinterpret_cast<std::uintptr_t>(module.dli_fbase) << ")";
    return frame.str();
}

} // namespace webtest
