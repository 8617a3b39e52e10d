// zentivo-pictures FOLDER: draws the app's resource pictures into FOLDER
// (resources/images), one file each, replacing those there.

#include "tools/pictures/PictureCatalogue.h"

#include <filesystem>
#include <fstream>
#include <iostream>

// Exits with 2 on a wrong argument count, with 1 when the folder cannot be made or a file cannot
// be written, and with 0 once every picture is written.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: zentivo-pictures FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code failed;
    // The error_code overload reports failure instead of throwing, and a folder that already
    // exists is not a failure.
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        std::cerr << "zentivo-pictures: cannot make " << folder << ": " << failed.message() << "\n";
        return 1;
    }
    // The loop stops at the first failure; files already written stay in place.
    for (const auto& picture : pictures::catalogue()) {
        const auto bytes = pictures::encode(picture);
        const auto path = folder / pictures::fileName(picture);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // An empty encoding counts as a failure even though the truncated file was already opened.
        if (bytes.empty() || !out) {
            std::cerr << "zentivo-pictures: cannot write " << path << "\n";
            return 1;
        }
    }
    std::cout << pictures::catalogue().size() << " pictures in " << folder.string() << "\n";
    return 0;
}
