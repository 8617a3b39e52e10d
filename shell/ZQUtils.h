#pragma once

#include "platform/core/Photo.h"
#include "platform/core/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

#include <memory>
#include <string>
#include <string_view>

namespace ui {
class ImageView;
class View;
}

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
    // The address of a picture path that an answer gives relative to the
    // service: the service's address without its closing "/", then the path.
    [[nodiscard]] static std::string pictureAddress(const std::string& path);
    // Shows the picture at that address of the path, the placeholder (a
    // picture's name) until it comes; only the placeholder for an empty path.
    static void showPicture(ui::ImageView& view, const std::string& path, const std::string& placeholder);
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

    // The photo drawn upright (the orientation it was recorded with undone),
    // its longer side brought down to 320 pixels; a smaller photo keeps its
    // size. Null when the picture holds no image.
    [[nodiscard]] static std::shared_ptr<core::Photo> rotateImage(const std::shared_ptr<const core::Picture>& photo);
    // The picture drawn stretched into exactly that many pixels. Null for an
    // empty size or a picture that holds no image.
    [[nodiscard]] static std::shared_ptr<core::Photo> imageWithImageSimple(
        const std::shared_ptr<const core::Picture>& image, ui::Size size);
    // A picture of the view's frame size at the main screen's scale, in the
    // colour (its transparency kept). Null for an empty frame.
    [[nodiscard]] static std::shared_ptr<core::Photo> imageWithColor(ui::Color color, const ui::View& button);
};
