// The shared utilities: the cases the screens rely on.

#include "platform/core/Photo.h"
#include "platform/core/Picture.h"
#include "platform/core/StbCodec.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "shell/DateUtils.h"
#include "shell/DictionaryUtils.h"
#include "shell/ViewUtils.h"
#include "shell/ZQUtils.h"
#include "tests/support/AppDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <regex>
#include <utility>
#include <vector>

namespace {

// Fully opaque red, blue and white as RGBA bytes, the colours halves draws and the checks compare
// against.
const core::Rgba kRed{255, 0, 0, 255};
const core::Rgba kBlue{0, 0, 255, 255};
const core::Rgba kWhite{255, 255, 255, 255};

// A photo's pixels: red on the left half, blue on the right; with a band
// colour, the top and bottom eighths are of that colour.
core::Bitmap halves(int width, int height, std::optional<core::Rgba> band = std::nullopt)
{
    // One row of RGBA bytes: x below width / 2 takes left, the rest take right, so for width 5
    // columns 0–1 are left and 2–4 right.
    auto rowOf = [width](core::Rgba left, core::Rgba right) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < width; ++x) {
            const core::Rgba& colour = x < width / 2 ? left : right;
            row.insert(row.end(), colour.begin(), colour.end());
        }
        return row;
    };
    const auto halvesRow = rowOf(kRed, kBlue);
    // With no band, the band row is the halves row, so every row is split red and blue.
    const auto bandRow = band ? rowOf(*band, *band) : halvesRow;
    core::Bitmap bitmap{width, height, {}};
    // Exactly four bytes per pixel; the sizes are widened before multiplying, so large sizes don't
    // overflow int.
    bitmap.rgba.reserve(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        // Band height is height / 8 at each end: for 480 rows, rows 0–59 and 420–479.
        const bool inBand = y < height / 8 || y >= height - height / 8;
        const auto& row = inBand ? bandRow : halvesRow;
        bitmap.rgba.insert(bitmap.rgba.end(), row.begin(), row.end());
    }
    return bitmap;
}

// Colours after scaling and JPEG coding are close, not equal.
bool near(const core::Rgba& a, const core::Rgba& b)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Every channel, alpha included, may differ by up to 24.
        if (std::abs(int(a[i]) - int(b[i])) > 24) {
            return false;
        }
    }
    return true;
}

class UtilsTest : public testing::Test {
protected:
    apptest::AppDriver app;
};

TEST_F(UtilsTest, ColoursFromHexText)
{
    const ui::Color blue = ui::Color::rgb(49, 158, 235);
    struct Case {
        const char* text;
        ui::Color color;
    };
    // A "#", "0x" or "0X#" prefix, surrounding whitespace and upper case are accepted; three, five
    // or seven digits and empty text give clear.
    const Case cases[] = {
        {"319eeb", blue},       {"#319eeb", blue},          {"0x319eeb", blue},
        {" 319EEB\n", blue},    {"0X#319eeb", blue},        {"#319", ui::Color::clear()},
        {"#319ee", ui::Color::clear()}, {"#319eeb0", ui::Color::clear()}, {"", ui::Color::clear()},
        // A pair read as far as hexadecimal digits go: "G0" has none.
        {"G0FF00", ui::Color::rgb(0, 255, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZQUtils::colorWithHexString(c.text), c.color) << '"' << c.text << '"';
    }
}

TEST_F(UtilsTest, NetworkDetectReadsTheMonitorAtOnce)
{
    using Status = net::ReachabilityStatus;
    struct Case {
        Status status;
        bool reachable;
    };
    const Case cases[] = {
        {Status::NotReachable, false}, {Status::ViaWiFi, true}, {Status::ViaWWAN, true}, {Status::Unknown, true}};
    for (const auto& c : cases) {
        net::Reachability::shared().setStatusForTesting(c.status);
        EXPECT_EQ(ZQUtils::networkDetect(), c.reachable) << static_cast<int>(c.status);
    }
}

TEST_F(UtilsTest, ScreenMetrics)
{
    // Metrics of the driver's screen; the full height is 20 above the height, and the content
    // height is 44 below it.
    EXPECT_EQ(ZQUtils::GetScreeWidth(), 375);
    EXPECT_EQ(ZQUtils::GetScreeHeight(), 647);
    EXPECT_EQ(ZQUtils::GetFullScreeHeight(), 667);
    EXPECT_EQ(ZQUtils::getContentViewHeight(), 603);
}

TEST_F(UtilsTest, Validators)
{
    struct Case {
        bool (*check)(const std::string&);
        const char* text;
        bool accepted;
    };
    // A car number is a province character, one Latin letter of either case and five ASCII
    // letters, digits or underscores, and "港" is refused; a password is refused when all ASCII
    // digits or all ASCII letters, while empty text, underscores and other scripts pass.
    const Case cases[] = {
        {ZQUtils::validateCarNo, "京A12345", true},
        {ZQUtils::validateCarNo, "粤b1c2_3", true},
        {ZQUtils::validateCarNo, "京112345", false},
        {ZQUtils::validateCarNo, "京A123", false},
        {ZQUtils::validateCarNo, "港A12345", false},
        {ZQUtils::checkPasswordRule, "123456", false},
        {ZQUtils::checkPasswordRule, "abcdef", false},
        {ZQUtils::checkPasswordRule, "abc123", true},
        {ZQUtils::checkDrivingYears, "0", false},
        {ZQUtils::checkDrivingYears, "1", true},
        {ZQUtils::checkDrivingYears, "79", true},
        {ZQUtils::checkDrivingYears, "80", false},
        {ZQUtils::checkPhoneNumberRule, "13800138000", true},
        {ZQUtils::checkPhoneNumberRule, "1380013800a", false},
        {ZQUtils::isMobileNumber, "13800138000", true},
        {ZQUtils::isMobileNumber, "12800138000", false},
        {ZQUtils::checkValidateEmail, "li.ming@example.cn", true},
        {ZQUtils::checkValidateEmail, "li.ming@example", false},
        {ZQUtils::validateCarNo, "京A1234", false},
        {ZQUtils::validateCarNo, "京A123456", false},
        {ZQUtils::validateCarNo, "京A1234-", false},
        {ZQUtils::validateCarNo, "京_12345", false},
        {ZQUtils::validateCarNo, "京Ａ12345", false}, // a full-width letter
        {ZQUtils::checkPasswordRule, "", true},
        {ZQUtils::checkPasswordRule, "abc_12", true},
        {ZQUtils::checkPasswordRule, "密码密码", true},
        {ZQUtils::checkPasswordRule, "１２３４５６", true}, // full-width digits are no digits
        {ZQUtils::checkPhoneNumberRule, "1380013800", false},
        {ZQUtils::checkPhoneNumberRule, "138001380000", false},
        {ZQUtils::checkPhoneNumberRule, "23800138000", true}, // only eleven digits, any first
        {ZQUtils::checkPhoneNumberRule, "1380013800\n", false},
        {ZQUtils::isMobileNumber, "15400138000", false},
        {ZQUtils::isMobileNumber, "15300138000", true},
        {ZQUtils::isMobileNumber, "18100138000", false},
        {ZQUtils::isMobileNumber, "18900138000", true},
        {ZQUtils::isMobileNumber, "1380013800", false},
        {ZQUtils::isMobileNumber, "1380013800x", false},
        {ZQUtils::isNumText, "14700138000", true},
        {ZQUtils::isNumText, "17700138000", true},
        {ZQUtils::isNumText, "16600138000", false},
        {ZQUtils::isNumText, "1770013800", false},
        {ZQUtils::isNumText, "177001380001", false},
        {ZQUtils::checkValidateEmail, "a@b.cd", true},
        {ZQUtils::checkValidateEmail, "a+b%c_d-e@mail-1.example.info", true},
        {ZQUtils::checkValidateEmail, "a@b.cdefg", false},
        {ZQUtils::checkValidateEmail, "a@b.c", false},
        {ZQUtils::checkValidateEmail, "a@.cn", false},
        {ZQUtils::checkValidateEmail, "a@b..cn", true}, // the host's characters, then a point and letters
        {ZQUtils::checkValidateEmail, "a@b.c1", false},
        {ZQUtils::checkValidateEmail, "@b.cn", false},
        {ZQUtils::checkValidateEmail, "a@@b.cn", false},
        {ZQUtils::checkValidateEmail, "a b@c.cn", false},
        {ZQUtils::checkValidateEmail, "李@b.cn", false},
    };
    // The phone rule wants exactly eleven ASCII digits; isMobileNumber and isNumText also need a
    // listed block; an email is letters, digits and . _ % + - then one @, host characters, a point
    // and two to four letters.
    for (const auto& c : cases) {
        EXPECT_EQ(c.check(c.text), c.accepted) << c.text;
    }
}

// The number blocks of the mobile networks, every one of the thousand.
TEST_F(UtilsTest, MobileNumbersFollowTheNetworksBlocks)
{
    // Four patterns; a number is expected to be mobile exactly when any of them matches, e.g.
    // every prefix from 130 to 139 matches the first.
    static const char* const kBlocks[] = {
        R"(^1(3[0-9]|5[0-35-9]|8[025-9])\d{8}$)",
        R"(^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\d)\d{7}$)",
        R"(^1((33|53|8[09])[0-9]|349)\d{7}$)",
        R"(^1(3[0-2]|5[256]|8[56])\d{8}$)",
    };
    for (int prefix = 0; prefix < 1000; ++prefix) {
        char number[12];
        // "1", the prefix zero-padded to three digits, then "9876543": eleven characters, e.g. 7
        // gives "10079876543"; the buffer's twelfth byte holds the terminator.
        std::snprintf(number, sizeof number, "1%03d9876543", prefix);
        // Built from exactly eleven bytes, leaving the terminator out.
        const std::string text(number, 11);
        const bool listed = std::any_of(std::begin(kBlocks), std::end(kBlocks),
                                        [&](const char* block) { return std::regex_match(text, std::regex(block)); });
        EXPECT_EQ(ZQUtils::isMobileNumber(text), listed) << text;
    }
}

// A pasted or hostile text of any length gets an answer, not a stack overflow.
TEST_F(UtilsTest, RulesReadFiftyThousandCharacters)
{
    // 50,000 characters each; the rules must give the same answers at this length as for short
    // text.
    const std::size_t n = 50000;
    const std::string digits(n, '7');
    const std::string letters(n, 'q');
    EXPECT_FALSE(ZQUtils::checkPasswordRule(digits));
    EXPECT_FALSE(ZQUtils::checkPasswordRule(letters));
    // One letter after 50,000 digits is enough to pass.
    EXPECT_TRUE(ZQUtils::checkPasswordRule(digits + "q"));
    EXPECT_FALSE(ZQUtils::checkPhoneNumberRule(digits));
    EXPECT_FALSE(ZQUtils::isMobileNumber("13" + digits));
    EXPECT_FALSE(ZQUtils::isNumText("13" + digits));
    // Long parts are fine as long as the shape holds: a host with ".cn" passes, and one without it
    // fails.
    EXPECT_TRUE(ZQUtils::checkValidateEmail(letters + "@" + letters + ".cn"));
    EXPECT_FALSE(ZQUtils::checkValidateEmail(letters + "@" + letters));
    EXPECT_FALSE(ZQUtils::checkValidateEmail(std::string(n, '@')));
    EXPECT_FALSE(ZQUtils::validateCarNo("京A" + digits));
}

TEST_F(UtilsTest, PhotosComeUprightWithin320)
{
    struct Case {
        core::PixelSize pixels;
        core::Orientation orientation;
        core::PixelSize result;
    };
    // After turning upright, the long side is scaled to 320: 3264×2448 turned Right becomes
    // 2448×3264 and then 240×320; 100×640 LeftMirrored becomes 640×100 and then 320×50; 200×100 is
    // not enlarged.
    const Case cases[] = {
        {{3264, 2448}, core::Orientation::Right, {240, 320}},
        {{1632, 1224}, core::Orientation::Up, {320, 240}},
        {{200, 100}, core::Orientation::Up, {200, 100}},
        {{100, 640}, core::Orientation::LeftMirrored, {320, 50}},
        {{500, 500}, core::Orientation::Down, {320, 320}},
    };
    for (const auto& c : cases) {
        const auto photo = std::make_shared<core::Photo>(halves(c.pixels.width, c.pixels.height), c.orientation);
        const auto upright = ZQUtils::rotateImage(photo);
        ASSERT_TRUE(upright);
        EXPECT_EQ(upright->size(), c.result);
        // Every result is stored upright, so its orientation reads Up.
        EXPECT_EQ(upright->orientation(), core::Orientation::Up);
    }
}

TEST_F(UtilsTest, ATurnedPhotoIsDrawnUprightPixelByPixel)
{
    // The recorded photo is red on its left half and blue on its right.
    struct Case {
        core::Orientation orientation;
        core::Rgba top;
        core::Rgba bottom;
        core::Rgba left;
        core::Rgba right;
    };
    // With white bands at top and bottom, turning Right brings the red half to the top and the
    // bands to the sides, Left brings blue to the top, and Down and UpMirrored both swap red and
    // blue across.
    const Case cases[] = {
        {core::Orientation::Up, kWhite, kWhite, kRed, kBlue},
        {core::Orientation::Right, kRed, kBlue, kWhite, kWhite},
        {core::Orientation::Left, kBlue, kRed, kWhite, kWhite},
        {core::Orientation::Down, kWhite, kWhite, kBlue, kRed},
        {core::Orientation::UpMirrored, kWhite, kWhite, kBlue, kRed},
    };
    for (const auto& c : cases) {
        const auto upright =
            ZQUtils::rotateImage(std::make_shared<core::Photo>(halves(640, 480, kWhite), c.orientation));
        ASSERT_TRUE(upright);
        const core::PixelSize size = upright->size();
        // Middle of each axis; the samples sit two pixels in from each edge.
        const int midX = size.width / 2;
        const int midY = size.height / 2;
        const auto sides = {std::pair{upright->storedPixel(midX, 2), c.top},
                            std::pair{upright->storedPixel(midX, size.height - 3), c.bottom},
                            std::pair{upright->storedPixel(2, midY), c.left},
                            std::pair{upright->storedPixel(size.width - 3, midY), c.right}};
        for (const auto& [seen, expected] : sides) {
            EXPECT_TRUE(near(seen, expected)) << static_cast<int>(c.orientation);
        }
    }
}

TEST_F(UtilsTest, ThePickedPhotoIsUploadedAsARealJpegOf500By500)
{
    // As the picker hands it over: the camera's JPEG bytes.
    const auto jpeg = core::StbCodec::encodeJpeg(halves(640, 480), 90);
    // The encoded picture holds the quality-90 JPEG bytes with their 640×480 size, as rotateImage
    // and imageWithImageSimple receive it.
    const auto picked = std::make_shared<core::EncodedPicture>(jpeg, 640, 480);
    // Asked for 500×500 and expected at exactly that size, with red still on the left and blue on
    // the right.
    const auto upload = ZQUtils::imageWithImageSimple(ZQUtils::rotateImage(picked), {500, 500});
    ASSERT_TRUE(upload);

    // Decoding the JPEG bytes back shows the upload is real JPEG data, checked at x 20 and x 480
    // on the middle row.
    const auto sent = core::Photo::decode(upload->jpegData(1.0));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->size(), (core::PixelSize{500, 500}));
    EXPECT_TRUE(near(sent->storedPixel(20, 250), kRed));
    EXPECT_TRUE(near(sent->storedPixel(480, 250), kBlue));

    const auto garbage = std::make_shared<core::EncodedPicture>(core::Data{'n', 'o'}, 2, 2);
    // Bytes that are not an image give nullptr from both calls, and a zero-width target gives
    // nullptr too.
    EXPECT_EQ(ZQUtils::rotateImage(garbage), nullptr);
    EXPECT_EQ(ZQUtils::imageWithImageSimple(garbage, {500, 500}), nullptr);
    EXPECT_EQ(ZQUtils::imageWithImageSimple(upload, {0, 500}), nullptr);
}

TEST_F(UtilsTest, AColouredPictureHasTheButtonsSizeAtTheScreensScale)
{
    const ui::View button(ui::Rect(10, 10, 100, 44));
    const auto picture = ZQUtils::imageWithColor(ui::Color::rgb(235, 91, 38, 0.5), button);
    ASSERT_TRUE(picture);
    // A 100×44 view gives 200×88 pixels, twice its points at the driver's screen scale; alpha 0.5
    // is stored as 128 in the bottom-right pixel.
    EXPECT_EQ(picture->size(), (core::PixelSize{200, 88}));
    EXPECT_EQ(picture->storedPixel(199, 87), (core::Rgba{235, 91, 38, 128}));

    // A view of zero width gives no picture.
    EXPECT_EQ(ZQUtils::imageWithColor(ui::Color::white(), ui::View(ui::Rect(0, 0, 0, 44))), nullptr);
}

TEST_F(UtilsTest, DeviceNames)
{
    EXPECT_EQ(ZQUtils::devicePlatformNamed("iPhone6,1"), "iPhone 5s (GSM)");
    EXPECT_EQ(ZQUtils::devicePlatformNamed("iPad2,4"), "iPad 2 (WiFi)");
    EXPECT_EQ(ZQUtils::devicePlatformNamed("x86_64"), "Simulator");
    // A known code maps to its name; an unknown one comes back unchanged.
    EXPECT_EQ(ZQUtils::devicePlatformNamed("iPhone9,9"), "iPhone9,9");
}

TEST_F(UtilsTest, ViewFramesChangeOnePartAtATime)
{
    auto view = std::make_shared<ui::View>(ui::Rect(10, 20, 30, 40));
    ViewUtils::frameSetX(*view, 5);
    ViewUtils::frameSetYAdd(*view, 10);
    ViewUtils::frameSetWidth(*view, 50);
    // x is set to 5, y becomes 20 plus 10, which is 30, width becomes 50, and height stays at 40.
    EXPECT_EQ(view->frame(), ui::Rect(5, 30, 50, 40));
    // centerX is x plus half the width: 5 + 25 = 30.
    EXPECT_EQ(ViewUtils::centerX(*view), 30);
    view->addSubview(std::make_shared<ui::View>());
    ViewUtils::removeAllSubview(*view);
    EXPECT_TRUE(view->subviews().empty());
}

TEST_F(UtilsTest, DatesAndTextsOfSeconds)
{
    // 2026-03-08, a Sunday, and 2026-03-09, a Monday, at 23:30 in Shanghai.
    const core::Date sunday{1772983800};
    const core::Date monday{sunday.seconds + 86400};
    // Weekdays are numbered from Monday "1" to Sunday "7".
    EXPECT_EQ(DateUtils::dateToWeek(sunday), "7");
    EXPECT_EQ(DateUtils::dateToWeek(monday), "1");
    EXPECT_EQ(DateUtils::dateToDateAndTimeStr(sunday), "2026-03-08 23:30");

    struct Case {
        const char* seconds;
        const char* date;
    };
    // "0", empty text and "nil" all give empty text instead of a date.
    const Case cases[] = {{"1772983800", "2026-03-08"}, {"0", ""}, {"", ""}, {"nil", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(DateUtils::secondChangToDateString(c.seconds), c.date) << '"' << c.seconds << '"';
    }
    // Date text gives the seconds at the start of that day: 84600 seconds, or 23.5 hours, before
    // the Sunday timestamp above.
    EXPECT_EQ(DateUtils::dateToSecondChang("2026-03-08"), "1772899200");
    // Text that isn't a date gives "0", while "nil" gives empty text.
    EXPECT_EQ(DateUtils::dateToSecondChang("三月八日"), "0");
    EXPECT_EQ(DateUtils::dateToSecondChang("nil"), "");
}

TEST_F(UtilsTest, DictionaryReadsOnlyTheKindAskedFor)
{
    const auto answer = core::makeDictionary({{"Count", core::Value("12")},
                                              {"Price", core::Value(3.5)},
                                              {"Items", core::Value(core::makeList())},
                                              {"Name", core::Value(7)}});
    // Each reader takes only its own kind: the string "12" reads as integer 12, but a list reads
    // as 0.
    EXPECT_EQ(DictionaryUtils::integerForKey(*answer, "Count"), 12);
    EXPECT_EQ(DictionaryUtils::doubleForKey(*answer, "Price"), 3.5);
    EXPECT_EQ(DictionaryUtils::integerForKey(*answer, "Items"), 0);
    EXPECT_NE(DictionaryUtils::arrayForKey(*answer, "Items"), nullptr);
    // A string is no array, and the number 7 is no string, so reading it as one gives unset.
    EXPECT_EQ(DictionaryUtils::arrayForKey(*answer, "Count"), nullptr);
    EXPECT_TRUE(DictionaryUtils::stringForKey(*answer, "Name").isUnset());
    EXPECT_EQ(DictionaryUtils::stringForKey(*answer, "Count").text(), "12");
}

} // namespace
