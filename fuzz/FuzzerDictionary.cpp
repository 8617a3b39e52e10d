/*
 * Points libFuzzer at the dictionary beside the running program by rewriting the argument vector
 * before libFuzzer reads its flags.
 */
#include "fuzz/FuzzerDictionary.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fuzz {

void FuzzerDictionary::useOwn(int* argc, char*** argv)
{
    // A -dict= given anywhere after the program's name wins.
    for (int i = 1; i < *argc; ++i) {
        if (std::string_view((*argv)[i]).starts_with("-dict=")) {
            return;
        }
    }
    std::error_code failed;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", failed);
    const std::string dictionary = program.string() + ".dict";
    if (failed || !std::filesystem::exists(dictionary, failed)) {
        return;
    }
    // The arguments libFuzzer reads live as long as the process.
    static std::string flag;
    static std::vector<char*> arguments;
    flag = "-dict=" + dictionary;
    arguments.assign(*argv, *argv + *argc);
    // Inserted right after the program's name; the trailing nullptr ends the vector as argv is
    // ended.
    arguments.insert(arguments.begin() + 1, flag.data());
    arguments.push_back(nullptr);
    *argv = arguments.data();
    *argc += 1;
}

} // namespace fuzz
