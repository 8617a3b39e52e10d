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
#include <regex>
#include <sys/utsname.h>

namespace {

// The longest side of a photo made upright for upload.
constexpr int kLongestPhotoSide = 320;

bool matchesWhole(const std::string& text, const char* pattern)
{
    return std::regex_match(text, std::regex(pattern));
}

// Reads a pair of characters as far as hexadecimal digits go from its start.
int hexPair(std::string_view pair)
{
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

const std::array<std::string_view, 41> kPlatePrefixes = {
    "京", "津", "冀", "晋", "蒙", "辽", "吉", "黑", "沪", "苏", "浙", "皖", "闽", "赣",
    "鲁", "豫", "鄂", "湘", "粤", "桂", "琼", "渝", "川", "贵", "云", "藏", "陕", "甘",
    "青", "宁", "新", "军", "空", "海", "北", "沈", "兰", "济", "南", "广", "成"};

} // namespace

int ZQUtils::GetScreeWidth() { return static_cast<int>(ui::Screen::main().applicationFrame().width()); }
int ZQUtils::GetScreeHeight() { return static_cast<int>(ui::Screen::main().applicationFrame().height()); }
int ZQUtils::GetFullScreeWidth() { return static_cast<int>(ui::Screen::main().bounds().width()); }
int ZQUtils::GetFullScreeHeight() { return static_cast<int>(ui::Screen::main().bounds().height()); }

std::string ZQUtils::pictureAddress(const std::string& path)
{
    std::string base = ZQAFHttpClient::sharedClient().baseURL();
    if (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + path;
}

void ZQUtils::showPicture(ui::ImageView& view, const std::string& path, const std::string& placeholder)
{
    view.setImageURL(path.empty() ? std::string() : pictureAddress(path), ui::Image::named(placeholder));
}

bool ZQUtils::networkDetect()
{
    return net::Reachability::shared().status() != net::ReachabilityStatus::NotReachable;
}

int ZQUtils::getContentViewHeight()
{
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
    if (::uname(&name) != 0) {
        return {};
    }
    return devicePlatformNamed(name.machine);
}

std::string ZQUtils::devicePlatformNamed(const std::string& identifier)
{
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
    return found == kNames.end() ? identifier : found->second;
}

bool ZQUtils::checkPasswordRule(const std::string& text)
{
    return !matchesWhole(text, "[0-9]+") && !matchesWhole(text, "[A-Za-z]+");
}

bool ZQUtils::checkPhoneNumberRule(const std::string& text)
{
    return matchesWhole(text, "[0-9]+") && text.size() == 11;
}

bool ZQUtils::checkValidateEmail(const std::string& text)
{
    return matchesWhole(text, R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})");
}

bool ZQUtils::validateCarNo(const std::string& plate)
{
    if (core::text::utf16Length(plate) < 4) {
        return false;
    }
    const std::string first = core::text::utf16Prefix(plate, 1);
    if (std::find(kPlatePrefixes.begin(), kPlatePrefixes.end(), first) == kPlatePrefixes.end()) {
        return false;
    }
    const char* pattern = "^[A-Za-z]{1}[A-Za-z_0-9]{5}$";
    core::Log::line(std::string("carTest is ") + pattern);
    return matchesWhole(plate.substr(first.size()), pattern);
}

bool ZQUtils::checkDrivingYears(const std::string& text)
{
    const auto years = core::Value(text).intValue();
    return years >= 1 && years < 80;
}

bool ZQUtils::isMobileNumber(const std::string& text)
{
    static const std::array<const char*, 4> kPatterns = {
        R"(^1(3[0-9]|5[0-35-9]|8[025-9])\d{8}$)",
        R"(^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\d)\d{7}$)",
        R"(^1((33|53|8[09])[0-9]|349)\d{7}$)",
        R"(^1(3[0-2]|5[256]|8[56])\d{8}$)",
    };
    return std::any_of(kPatterns.begin(), kPatterns.end(),
                       [&](const char* pattern) { return matchesWhole(text, pattern); });
}

bool ZQUtils::isNumText(const std::string& text) { return matchesWhole(text, "(^1[34578][0-9]{9}$)"); }

bool ZQUtils::compareCurrentTimeBeyondOneDay(core::Date date)
{
    return core::RunLoop::main().clock().wallSeconds() - date.seconds > 86400;
}

ui::Color ZQUtils::colorWithHexString(std::string_view text)
{
    std::string digits = core::text::toUpperAscii(core::text::trim(text));
    if (digits.size() < 6) {
        return ui::Color::clear();
    }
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
    const auto width = std::lround(size.width * scale);
    const auto height = std::lround(size.height * scale);
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(color.alpha, 0.0, 1.0) * 255));
    const core::Rgba rgba{static_cast<std::uint8_t>(color.red255()), static_cast<std::uint8_t>(color.green255()),
                          static_cast<std::uint8_t>(color.blue255()), alpha};
    return core::Photo::filled(static_cast<int>(width), static_cast<int>(height), rgba);
}
