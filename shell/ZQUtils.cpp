/*
 * Implements ZQUtils' static helpers on the platform layer: screen metrics from the main screen,
 * picture addresses from the HTTP client's base address, hardware model names from uname, input
 * checks written as single-pass character scans instead of regular expressions, hexadecimal
 * colours, and photo redrawing. The only state they share is the constants and character classes
 * in the unnamed namespace.
 */
#include "shell/ZQUtils.h"

#include "api/ZQAFHttpClient.h"
#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <sys/utsname.h>

namespace {

// The longest side of a photo made upright for upload.
constexpr int kLongestPhotoSide = 320;

// The rules read texts of any length in one pass, never by backtracking.
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The characters allowed before the "@".
bool isEmailLocal(char c)
{
    return core::text::isAsciiDigit(c) || isLetter(c) || std::string_view("._%+-").find(c) != std::string_view::npos;
}
// Host characters include ".", so the point before the closing letters passes this check too.
bool isEmailHost(char c) { return core::text::isAsciiDigit(c) || isLetter(c) || c == '.' || c == '-'; }

// One or more characters, each of the kind.
bool allOf(std::string_view text, bool (*kind)(char))
{
    // Empty text is never of a kind, which gives each rule its "one or more".
    return !text.empty() && std::all_of(text.begin(), text.end(), kind);
}

// Eleven digits, the first "1": the shape of a mainland mobile number.
bool isElevenDigitsFromOne(std::string_view text)
{
    // For example, "13800138000" passes; "23800138000" fails on its first digit, and a text of 12
    // digits fails on its size.
    return text.size() == 11 && allOf(text, core::text::isAsciiDigit) && text[0] == '1';
}

// Reads a pair of characters as far as hexadecimal digits go from its start.
int hexPair(std::string_view pair)
{
    // Stops at the first character that is not an upper-case hex digit and keeps what it has read:
    // "1G" gives 1 and "G1" gives 0.
    int value = 0;
    for (const char c : pair) {
        const auto digit = std::string_view("0123456789ABCDEF").find(c);
        if (digit == std::string_view::npos) {
            break;
        }
        value = value * 16 + static_cast<int>(digit);
    }
    return value;
}

// The characters a plate may start with, 41 of them, each compared whole against the plate's first
// UTF-16 unit.
const std::array<std::string_view, 41> kPlatePrefixes = {
    "京", "津", "冀", "晋", "蒙", "辽", "吉", "黑", "沪", "苏", "浙", "皖", "闽", "赣",
    "鲁", "豫", "鄂", "湘", "粤", "桂", "琼", "渝", "川", "贵", "云", "藏", "陕", "甘",
    "青", "宁", "新", "军", "空", "海", "北", "沈", "兰", "济", "南", "广", "成"};

} // namespace

// The application frame's sizes, truncated to whole points: a width of 375.6 gives 375.
int ZQUtils::GetScreeWidth() { return static_cast<int>(ui::Screen::main().applicationFrame().width()); }
int ZQUtils::GetScreeHeight() { return static_cast<int>(ui::Screen::main().applicationFrame().height()); }
// The full screen bounds, status bar included, truncated the same way.
int ZQUtils::GetFullScreeWidth() { return static_cast<int>(ui::Screen::main().bounds().width()); }
int ZQUtils::GetFullScreeHeight() { return static_cast<int>(ui::Screen::main().bounds().height()); }

std::string ZQUtils::pictureAddress(const std::string& path)
{
    std::string base = ZQAFHttpClient::sharedClient().baseURL();
    // Only one trailing "/" is dropped: a base ending in "/" and a path "/a.png" join with a
    // single "/". A path without a leading "/" is appended as it is.
    if (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + path;
}

void ZQUtils::showPicture(ui::ImageView& view, const std::string& path, const std::string& placeholder)
{
    // An empty path gives the view an empty address and the placeholder, never the bare service
    // address.
    view.setImageURL(path.empty() ? std::string() : pictureAddress(path), ui::Image::named(placeholder));
}

bool ZQUtils::networkDetect()
{
    // Every status other than NotReachable counts as reachable.
    return net::Reachability::shared().status() != net::ReachabilityStatus::NotReachable;
}

int ZQUtils::getContentViewHeight()
{
    // Takes 44 points for the navigation bar off the application frame's height.
    return static_cast<int>(ui::Screen::main().applicationFrame().height() - 44);
}

std::string ZQUtils::systemVersion() { return ui::Application::shared().systemVersion(); }

std::string ZQUtils::appVersion()
{
    return core::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString").stringValue();
}

std::string ZQUtils::devicePlatform()
{
    utsname name{};
    // A failing uname gives an empty name.
    if (::uname(&name) != 0) {
        return {};
    }
    return devicePlatformNamed(name.machine);
}

std::string ZQUtils::devicePlatformNamed(const std::string& identifier)
{
    // Built on the first call. iPad2,1 and iPad2,4 share a name.
    static const std::map<std::string, std::string> kNames = {
        {"iPhone1,1", "iPhone 1G"},          {"iPhone1,2", "iPhone 3G"},
        {"iPhone2,1", "iPhone 3GS"},         {"iPhone3,1", "iPhone 4"},
        {"iPhone3,3", "Verizon iPhone 4"},   {"iPhone4,1", "iPhone 4S"},
        {"iPhone5,1", "iPhone 5 (GSM)"},     {"iPhone5,2", "iPhone 5 (GSM+CDMA)"},
        {"iPhone5,3", "iPhone 5c (GSM)"},    {"iPhone5,4", "iPhone 5c (GSM+CDMA)"},
        {"iPhone6,1", "iPhone 5s (GSM)"},    {"iPhone6,2", "iPhone 5s (GSM+CDMA)"},
        {"iPod1,1", "iPod Touch 1G"},        {"iPod2,1", "iPod Touch 2G"},
        {"iPod3,1", "iPod Touch 3G"},        {"iPod4,1", "iPod Touch 4G"},
        {"iPod5,1", "iPod Touch 5G"},        {"iPad1,1", "iPad"},
        {"iPad2,1", "iPad 2 (WiFi)"},        {"iPad2,4", "iPad 2 (WiFi)"},
        {"iPad2,2", "iPad 2 (GSM)"},         {"iPad2,3", "iPad 2 (CDMA)"},
        {"iPad2,5", "iPad Mini (WiFi)"},     {"iPad2,6", "iPad Mini (GSM)"},
        {"iPad2,7", "iPad Mini (GSM+CDMA)"}, {"iPad3,1", "iPad 3 (WiFi)"},
        {"iPad3,2", "iPad 3 (GSM+CDMA)"},    {"iPad3,3", "iPad 3 (GSM)"},
        {"iPad3,4", "iPad 4 (WiFi)"},        {"iPad3,5", "iPad 4 (GSM)"},
        {"iPad3,6", "iPad 4 (GSM+CDMA)"},    {"i386", "Simulator"},
        {"x86_64", "Simulator"},
    };
    const auto found = kNames.find(identifier);
    // An unmapped identifier comes back unchanged: "iPhone7,2" gives "iPhone7,2".
    return found == kNames.end() ? identifier : found->second;
}

bool ZQUtils::checkPasswordRule(const std::string& text)
{
    // Refuses a text made only of digits or only of letters: "abc123" passes, while "123456" and
    // "abcdef" fail. Empty text and text of symbols pass, since allOf is false for both, and the
    // length is not checked.
    return !allOf(text, core::text::isAsciiDigit) && !allOf(text, isLetter);
}

bool ZQUtils::checkPhoneNumberRule(const std::string& text)
{
    // Any eleven ASCII digits; unlike isMobileNumber, the first digit may be anything.
    return text.size() == 11 && allOf(text, core::text::isAsciiDigit);
}

// [A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4}, the whole text.
bool ZQUtils::checkValidateEmail(const std::string& text)
{
    // Splits at the first "@"; a second "@" lands in the host and fails the host's character
    // check.
    const std::size_t at = text.find('@');
    if (at == std::string::npos || !allOf(std::string_view(text).substr(0, at), isEmailLocal)) {
        return false;
    }
    const std::string_view host = std::string_view(text).substr(at + 1);
    if (!allOf(host, isEmailHost)) {
        return false;
    }
    // The host ends in a point and two to four letters, with something before the point.
    for (std::size_t letters = 2; letters <= 4 && letters + 2 <= host.size(); ++letters) {
        const std::size_t point = host.size() - letters - 1;
        if (host[point] == '.' && allOf(host.substr(point + 1), isLetter)) {
            return true;
        }
    }
    return false;
}

bool ZQUtils::validateCarNo(const std::string& plate)
{
    // A plate of fewer than four UTF-16 units is refused before any lookup.
    if (core::text::utf16Length(plate) < 4) {
        return false;
    }
    const std::string first = core::text::utf16Prefix(plate, 1);
    if (std::find(kPlatePrefixes.begin(), kPlatePrefixes.end(), first) == kPlatePrefixes.end()) {
        return false;
    }
    core::Log::line("carTest is ^[A-Za-z]{1}[A-Za-z_0-9]{5}$");
    // A letter, then five letters, digits or "_".
    const std::string_view rest = std::string_view(plate).substr(first.size());
    return rest.size() == 6 && isLetter(rest[0]) && std::all_of(rest.begin() + 1, rest.end(), [](char c) {
               return isLetter(c) || core::text::isAsciiDigit(c) || c == '_';
           });
}

bool ZQUtils::checkDrivingYears(const std::string& text)
{
    const auto years = core::Value(text).intValue();
    // The accepted range is 1 to 79 inclusive; anything intValue reads below 1 fails.
    return years >= 1 && years < 80;
}

// The mobile networks' number blocks, together: 13x, 15x but 154, 18x but 181, 183 and 184.
bool ZQUtils::isMobileNumber(const std::string& text)
{
    if (!isElevenDigitsFromOne(text)) {
        return false;
    }
    // For example, "15412345678" has network '5' and block '4', so it fails; "18212345678" passes
    // and "18112345678" fails.
    const char network = text[1];
    const char block = text[2];
    switch (network) {
    case '3': return true;
    case '5': return block != '4';
    case '8': return std::string_view("134").find(block) == std::string_view::npos;
    default: return false;
    }
}

bool ZQUtils::isNumText(const std::string& text)
{
    // Looser than isMobileNumber: any block after 13, 14, 15, 17 or 18 passes, so "14712345678"
    // passes here but not there.
    return isElevenDigitsFromOne(text) && std::string_view("34578").find(text[1]) != std::string_view::npos;
}

bool ZQUtils::compareCurrentTimeBeyondOneDay(core::Date date)
{
    // True only when more than 86400 seconds lie between the main run loop's wall clock and the
    // date. A date in the future gives a negative difference and false.
    return core::RunLoop::main().clock().wallSeconds() - date.seconds > 86400;
}

ui::Color ZQUtils::colorWithHexString(std::string_view text)
{
    // The text is trimmed and upper-cased first, so " #ff8800 " reads as "#FF8800". Fewer than six
    // characters gives clear before any prefix is stripped.
    std::string digits = core::text::toUpperAscii(core::text::trim(text));
    if (digits.size() < 6) {
        return ui::Color::clear();
    }
    // Both prefixes may come together, "0X" first: "0X#FF8800" is stripped to "FF8800".
    if (digits.starts_with("0X")) {
        digits.erase(0, 2);
    }
    if (digits.starts_with("#")) {
        digits.erase(0, 1);
    }
    if (digits.size() != 6) {
        return ui::Color::clear();
    }
    const std::string_view all(digits);
    // Characters that are not hex digits are not refused: "FFGG00" gives red 255, green 0 (hexPair
    // stops at "G") and blue 0.
    return ui::Color::rgb(hexPair(all.substr(0, 2)), hexPair(all.substr(2, 2)), hexPair(all.substr(4, 2)));
}

std::shared_ptr<core::Photo> ZQUtils::rotateImage(const std::shared_ptr<const core::Picture>& photo)
{
    const auto pixels = core::Photo::of(photo);
    if (!pixels) {
        return nullptr;
    }
    // Bounding the upright size is the same as bounding the recorded one and
    // then turning it.
    const core::PixelSize upright = pixels->size();
    int width = upright.width;
    int height = upright.height;
    // Scaling starts only when a side is over 320. The longer side becomes 320, and the other
    // keeps the ratio, rounded and never below 1. For example, 640×480 gives 320×240, and 1000×1
    // gives 320×1, because 0.32 rounds to 0 and is raised to 1. A square goes through the else
    // branch and gives 320×320.
    if (width > kLongestPhotoSide || height > kLongestPhotoSide) {
        if (width > height) {
            height = std::max(1, static_cast<int>(std::lround(double(kLongestPhotoSide) * height / width)));
            width = kLongestPhotoSide;
        } else {
            width = std::max(1, static_cast<int>(std::lround(double(kLongestPhotoSide) * width / height)));
            height = kLongestPhotoSide;
        }
    }
    return pixels->drawn(width, height);
}

std::shared_ptr<core::Photo> ZQUtils::imageWithImageSimple(const std::shared_ptr<const core::Picture>& image,
                                                           ui::Size size)
{
    const auto width = std::lround(size.width);
    const auto height = std::lround(size.height);
    // Sizes round to the nearest pixel: 99.5×0.4 becomes 100×0, which returns null.
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const auto pixels = core::Photo::of(image);
    return pixels ? pixels->drawn(static_cast<int>(width), static_cast<int>(height)) : nullptr;
}

std::shared_ptr<core::Photo> ZQUtils::imageWithColor(ui::Color color, const ui::View& button)
{
    const double scale = ui::Screen::main().scale();
    const ui::Size size = button.frame().size;
    // Points are multiplied by the screen scale: a 100×44 frame at scale 2 gives 200×88 pixels.
    const auto width = std::lround(size.width * scale);
    const auto height = std::lround(size.height * scale);
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    // Alpha is clamped to 0–1 and scaled to 0–255, so 0.5 gives 128.
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(color.alpha, 0.0, 1.0) * 255));
    const core::Rgba rgba{static_cast<std::uint8_t>(color.red255()), static_cast<std::uint8_t>(color.green255()),
                          static_cast<std::uint8_t>(color.blue255()), alpha};
    return core::Photo::filled(static_cast<int>(width), static_cast<int>(height), rgba);
}
