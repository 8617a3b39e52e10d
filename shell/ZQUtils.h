#pragma once

#include "platform/core/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <string>
#include <string_view>

// How a photo was recorded, as the camera reports it.
enum class ZQImageOrientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

// Shared operations of every screen: screen metrics, reachability,
// versions, colours from hexadecimal text, photo fixing and the input
// checks. No instances.
class ZQUtils {
public:
    ZQUtils() = delete;

    // The application frame (the screen less the status bar), whole points.
    [[nodiscard]] static int GetScreeWidth();
    [[nodiscard]] static int GetScreeHeight();
    // The screen bounds, whole points.
    [[nodiscard]] static int GetFullScreeWidth();
    [[nodiscard]] static int GetFullScreeHeight();
    // NO only when the reachability monitor says not reachable; read at
    // once, never waiting for a probe.
    [[nodiscard]] static bool networkDetect();
    // The application frame's height less the navigation bar.
    [[nodiscard]] static int getContentViewHeight();
    [[nodiscard]] static std::string systemVersion();
    [[nodiscard]] static std::string appVersion();
    // The model name of this machine's hardware identifier.
    [[nodiscard]] static std::string devicePlatform();
    // The model name of a hardware identifier; unknown ones come back as they are.
    [[nodiscard]] static std::string devicePlatformNamed(const std::string& identifier);

    [[nodiscard]] static bool checkPasswordRule(const std::string& text);
    [[nodiscard]] static bool checkPhoneNumberRule(const std::string& text);
    [[nodiscard]] static bool checkValidateEmail(const std::string& text);
    [[nodiscard]] static bool validateCarNo(const std::string& plate);
    [[nodiscard]] static bool checkDrivingYears(const std::string& text);
    [[nodiscard]] static bool isMobileNumber(const std::string& text);
    [[nodiscard]] static bool isNumText(const std::string& text);
    [[nodiscard]] static bool compareCurrentTimeBeyondOneDay(core::Date date);

    // Six hexadecimal digits, optionally after "0x" and "#"; clear otherwise.
    [[nodiscard]] static ui::Color colorWithHexString(std::string_view text);

    // The photo upright, its longer side brought down to 320 pixels.
    [[nodiscard]] static ui::ImagePtr rotateImage(const ui::ImagePtr& photo, ZQImageOrientation orientation);
    // The picture stretched to exactly the size, at scale 1.
    [[nodiscard]] static ui::ImagePtr imageWithImageSimple(const ui::ImagePtr& image, ui::Size size);
};
