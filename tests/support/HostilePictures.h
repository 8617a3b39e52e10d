#pragma once

// Pictures the image reader once read from memory it never filled or copied
// from no buffer, and good pictures the guard before the reader once refused
// (one whose tables come late, one whose comment holds a table definition's
// marker), for the tests of every road a picture's bytes take (a photo
// picked, a picture fetched). fuzz/seeds/image holds each of them as a file.

#include "platform/core/Value.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace apptest {

inline core::Data bytesOfHex(std::string_view hex)
{
    core::Data bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
    }
    return bytes;
}

struct PictureBytes {
    const char* label;
    core::Data bytes;
    // Whether it is a good picture: 2x1 pixels, white then black.
    bool good;
};

// The good progressive JPEG whose tables come just before the scans that use them.
inline constexpr std::string_view kLateTablesJpeg =
    "ffd8ffdb0043000302020302020303030304030304050805050404050a070706080c0a0c0c0b0a0b0b0d0e12100d0e110e0b"
    "0b1016101113141515150c0f171816141812141514ffc2000b080001000201011100ffc40014000100000000000000000000"
    "000000000008ffda00080101000000013fff00ffc4001510010100000000000000000000000000000636ffda000801010001"
    "05025953ffc4001910000105000000000000000000000000000001030574b2ffda0008010100063f0299b8f6d4ffc4001410"
    "0100000000000000000000000000000000ffda0008010100013f212bffda00080101000000107fffc4001410010000000000"
    "0000000000000000000000ffda0008010100013f106cffd9";

inline std::vector<PictureBytes> hostilePictures()
{
    return {
        {"progressive JPEG whose scan names an AC table no definition made",
         bytesOfHex("ffd8ffc2000b080001010101011100ffda0008010101011100ffc4"), false},
        {"PNG whose last chunk is an empty image data chunk cut before its check sum",
         bytesOfHex("89504e470d0a1a0a0000000d4948445200000020000000200806000000737a7af40000000049444154"), false},
        // Its first scan (the DC coefficients) names AC table 0, which is
        // defined only before the scans that use it.
        {"progressive JPEG whose tables come just before the scans that use them", bytesOfHex(kLateTablesJpeg), true},
        // A comment the reader skips, holding what would be a table
        // definition of 4080 codes.
        {"progressive JPEG whose comment holds a table definition's marker",
         bytesOfHex("ffd8fffe0017ffc4011300ffffffffffffffffffffffffffffffff" + std::string(kLateTablesJpeg.substr(4))),
         true},
    };
}

// A JPEG of about `size` bytes (and no scan) whose table definitions' codes
// are each a table definition's marker and the largest length: a guard that
// took every such pair of bytes for a definition would read up to 64 KB
// from each, some 3,000 tables, every 21 bytes of the file.
inline core::Data tableMarkersInTableCodes(std::size_t size)
{
    core::Data jpeg = bytesOfHex("ffd8ffc0000b080001000101011100"); // a frame of 1x1 pixels
    // A DC table of four 16-bit codes, whose values are FF C4 FF F0.
    const core::Data table = bytesOfHex("0000000000000000000000000000000004ffc4fff0");
    constexpr std::size_t kTablesEach = 3120;
    constexpr std::size_t kLength = 2 + kTablesEach * 21;
    while (jpeg.size() < size) {
        jpeg.insert(jpeg.end(), {0xFF, 0xC4, static_cast<std::uint8_t>(kLength >> 8),
                                 static_cast<std::uint8_t>(kLength & 0xFF)});
        for (std::size_t i = 0; i < kTablesEach; ++i) {
            jpeg.insert(jpeg.end(), table.begin(), table.end());
        }
    }
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

} // namespace apptest
