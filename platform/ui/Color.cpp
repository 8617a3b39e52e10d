/*
 * Converts colours to and from text. Named colours are tried first, then "rgb(r,g,b[,a])", and
 * parsing also accepts "#rrggbb". Equality tolerates small rounding differences, so a parsed
 * description compares equal to the colour it was written from.
 */
#include "platform/ui/Color.h"

#include "platform/ui/Geometry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ui {

namespace {

// Rounds to the nearest step, so 0.5 gives 128.
int to255(double component) { return static_cast<int>(std::lround(component * 255.0)); }

struct NamedColor {
    const char* name;
    Color color;
};

// Order matters, because description() returns the first entry that compares equal to the colour.
const NamedColor kNamed[] = {
    {"white", Color::white()},         {"black", Color::black()},   {"clear", Color::clear()},
    {"lightGray", Color::lightGray()}, {"gray", Color::gray()},     {"darkGray", Color::darkGray()},
    {"red", Color::red_()},
};

} // namespace

int Color::red255() const { return to255(red); }
int Color::green255() const { return to255(green); }
int Color::blue255() const { return to255(blue); }

bool operator==(const Color& a, const Color& b)
{
    // The tolerance is half of one 0-255 step, so any two colours that round to the same
    // components compare equal.
    const auto near = [](double x, double y) { return std::abs(x - y) < 1.0 / 512; };
    return near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue) && near(a.alpha, b.alpha);
}

std::string Color::description() const
{
    // rgb(170,170,170) is exactly 2/3 per component and so prints as "lightGray".
    for (const auto& named : kNamed) {
        if (named.color == *this) {
            return named.name;
        }
    }
    std::string text = "rgb(" + std::to_string(red255()) + "," + std::to_string(green255()) + "," +
                       std::to_string(blue255());
    // Alpha is written only when it is not 1, through formatPoints, so an alpha of 0.5 adds
    // ",0.5".
    if (std::abs(alpha - 1) > 1e-9) {
        text += "," + formatPoints(alpha);
    }
    return text + ")";
}

std::optional<Color> Color::parse(const std::string& text)
{
    for (const auto& named : kNamed) {
        if (text == named.name) {
            return named.color;
        }
    }
    // Seven characters with a leading hash. The hex value is split into bytes, so "#eb5b26" gives
    // 235, 91 and 38.
    if (text.size() == 7 && text[0] == '#') {
        const long value = std::strtol(text.c_str() + 1, nullptr, 16);
        return rgb(static_cast<int>((value >> 16) & 0xff), static_cast<int>((value >> 8) & 0xff),
                   static_cast<int>(value & 0xff));
    }
    int r = 0;
    int g = 0;
    int b = 0;
    double a = 1;
    // Three fields read means there is no alpha and four means alpha was given. Fewer than three
    // is not a colour.
    const int read = std::sscanf(text.c_str(), "rgb(%d,%d,%d,%lf)", &r, &g, &b, &a);
    if (read < 3) {
        return std::nullopt;
    }
    return rgb(r, g, b, read == 4 ? a : 1.0);
}

} // namespace ui
