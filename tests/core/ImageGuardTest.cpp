#include "platform/core/ImageGuard.h"
#include "platform/core/Photo.h"
#include "tests/support/HostilePictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;
using Elapsed = std::chrono::steady_clock::duration;

// An optimised build judges 4 MB well within 100 ms; an unoptimised one
// with the sanitizer reads each byte some ten times slower.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr Elapsed kFourMegabytesBound = 2000ms;
#else
constexpr Elapsed kFourMegabytesBound = 100ms;
#endif

// The least of three runs of the guard over the bytes.
Elapsed timeToJudge(const core::Data& bytes)
{
    Elapsed least = Elapsed::max();
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto refused = core::ImageGuard::refusal(bytes);
        least = std::min(least, std::chrono::steady_clock::now() - start);
        EXPECT_FALSE(refused) << *refused;
    }
    return least;
}

// The guard follows the markers once: a file whose table definitions' codes
// are table definitions' markers costs what its bytes cost, four times the
// bytes about four times the time (runs alone: see this folder's CMakeLists.txt).
TEST(PictureGuardTime, TableMarkersInsideTableCodesAreJudgedInTimeLinearInTheFile)
{
    const core::Data whole = apptest::tableMarkersInTableCodes(std::size_t{4} << 20);
    const core::Data quarter = apptest::tableMarkersInTableCodes(std::size_t{1} << 20);
    ASSERT_GE(whole.size(), std::size_t{4} << 20);

    const Elapsed wholeTime = timeToJudge(whole);
    const Elapsed quarterTime = timeToJudge(quarter);
    RecordProperty("4 MB judged in µs",
                   std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(wholeTime).count()));

    EXPECT_LT(wholeTime, kFourMegabytesBound)
        << std::chrono::duration_cast<std::chrono::microseconds>(wholeTime).count() << " µs";
    EXPECT_LT(wholeTime, quarterTime * 8 + 2ms)
        << std::chrono::duration_cast<std::chrono::microseconds>(wholeTime).count() << " µs against "
        << std::chrono::duration_cast<std::chrono::microseconds>(quarterTime).count() << " µs for a quarter";
}

// What lies inside a segment the reader skips, a table's codes or a scan's
// coded data is no marker to the reader, nor to the guard; a definition the
// reader meets is judged wherever it stands.
TEST(ImageGuard, JudgesOnlyTheMarkersTheReaderMeets)
{
    const std::string frame = "ffd8ffc0000b080001000101011100";
    // A DHT of 257 codes (class 0, id 0), as its own segment's bytes.
    const std::string crowded = "ffc4011300" + std::string(28, '0') + "02ff" + std::string(514, '0');
    struct Case {
        const char* label;
        std::string hex;
        bool refused;
    };
    const Case cases[] = {
        {"a definition of 257 codes", frame + crowded + "ffd9", true},
        {"the same inside a comment", frame + "fffe0116" + crowded.substr(4) + "ffd9", false},
        {"the same inside an application segment", "ffd8ffe10116" + crowded.substr(4) + frame.substr(4) + "ffd9",
         false},
        {"the same after the image's end", frame + "ffd9" + crowded, false},
        {"the same after a marker the reader does not know", frame + "ffc80004aaaa" + crowded + "ffd9", false},
        {"the same before the frame, after bytes the reader skips", "ffd8fffe0004aaaa0102" + crowded + frame.substr(4),
         true},
        {"the same after a scan's coded data with a stuffed zero and a restart",
         frame + "ffc4001400" + std::string(30, '0') + "0100" + "ffc4001410" + std::string(30, '0') + "0100" +
             "ffda000801010000003f00" + "12ff0034ffd056" + crowded + "ffd9",
         true},
        {"a scan of a table no definition made", frame + "ffda000801010000003f00" + "1234ffd9", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto refused = core::ImageGuard::refusal(apptest::bytesOfHex(c.hex));
        EXPECT_EQ(refused.has_value(), c.refused) << refused.value_or("");
    }
}

} // namespace
