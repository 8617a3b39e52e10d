/*
 * Describes each resource picture as shapes measured in points, and turns a picture into its file
 * name and encoded bytes. The helpers fill Shape by position, in its field order (kind, x, y, w,
 * h, radius, width, colour), so every argument must land in the field that its kind reads.
 * catalogue() builds the list once and keeps it. fileName() adds "@2x" to the name. encode() draws
 * the shapes in list order on a canvas at kScale, then writes JPEG or PNG depending on how the
 * name ends.
 */
#include "tools/pictures/PictureCatalogue.h"

#include <string_view>

namespace pictures {

namespace {

// Used only for names ending in ".jpg".
constexpr int kJpegQuality = 85;

// Each colour leaves alpha at its default of 255, so it is opaque.
constexpr Colour kDark{51, 51, 51};
constexpr Colour kGrey{103, 103, 103};
constexpr Colour kLight{199, 199, 199};
constexpr Colour kPale{240, 241, 241};
constexpr Colour kOrange{235, 91, 38};
constexpr Colour kRed{220, 38, 38};
constexpr Colour kGreen{76, 175, 80};
constexpr Colour kBlue{0, 160, 233};
constexpr Colour kWhite{255, 255, 255};

// A fill's geometry is ignored, since its distance is always negative.
Shape fill(Colour c) { return {Shape::Kind::Fill, 0, 0, 0, 0, 0, 0, c}; }
Shape box(double x, double y, double w, double h, double radius, Colour c)
{
    return {Shape::Kind::Box, x, y, w, h, radius, 0, c};
}
Shape frame(double x, double y, double w, double h, double radius, double width, Colour c)
{
    return {Shape::Kind::Frame, x, y, w, h, radius, width, c};
}
Shape disc(double x, double y, double radius, Colour c) { return {Shape::Kind::Disc, x, y, 0, 0, radius, 0, c}; }
Shape ring(double x, double y, double radius, double width, Colour c)
{
    return {Shape::Kind::Ring, x, y, 0, 0, radius, width, c};
}
Shape line(double x1, double y1, double x2, double y2, double width, Colour c)
{
    // The end point goes into w and h, which is where segmentDistance reads it.
    return {Shape::Kind::Line, x1, y1, x2, y2, 0, width, c};
}

// An arrow head (or a tick) through three points: the two arms meet at the middle one.
std::vector<Shape> chevron(double x1, double y1, double x2, double y2, double x3, double y3, double width, Colour c)
{
    return {line(x1, y1, x2, y2, width, c), line(x2, y2, x3, y3, width, c)};
}

// first is taken by value, so the caller's vector is untouched and the joined copy is returned.
// Shapes in more are drawn after, and so on top of, those in first.
std::vector<Shape> joined(std::vector<Shape> first, const std::vector<Shape>& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Tab icons, 25 points square.
std::vector<Shape> house(Colour c)
{
    // The roof's apex is at (12.5, 3.5), half of the 25-point width. The walls are a frame hanging
    // below the roof.
    return joined(chevron(3, 12, 12.5, 3.5, 22, 12, 2, c), {frame(6.5, 11, 12, 11, 1.5, 2, c)});
}

std::vector<Shape> quoteSheet(Colour c)
{
    return {frame(5, 3, 15, 19, 2, 2, c), line(9, 9, 16, 9, 1.6, c), line(9, 13, 16, 13, 1.6, c),
            line(9, 17, 13, 17, 1.6, c)};
}

std::vector<Shape> bag(Colour c)
{
    // Three lines form the handle: up, across and down, meeting the top of the frame.
    return {frame(4, 9, 17, 13, 2, 2, c), line(9, 9, 9, 5, 2, c), line(9, 5, 16, 5, 2, c), line(16, 5, 16, 9, 2, c)};
}

std::vector<Shape> person(Colour c) { return {ring(12.5, 8, 4.5, 2, c), frame(4.5, 15.5, 16, 8, 4, 2, c)}; }

// Order-state stamps, 60 points square.
std::vector<Shape> stamp(Colour c, bool crossed)
{
    // An outer ring, an inner ring and a bar across the middle. When crossed, a diagonal runs from
    // bottom left to top right over them.
    std::vector<Shape> shapes{ring(30, 30, 26, 3, c), ring(30, 30, 20, 1.5, c), box(17, 27, 26, 6, 3, c)};
    if (crossed) {
        shapes.push_back(line(14, 46, 46, 14, 3, c));
    }
    return shapes;
}

// Guide pages: a full screen (375 by 667 points, 20 more below) in the
// page's colour, a white disc holding one dot per page so far, and three
// lines of "text".
std::vector<Shape> guidePage(int page, Colour c)
{
    // The fill comes first so that the page colour covers the whole canvas, and the white disc and
    // the dots are then drawn over it.
    std::vector<Shape> shapes{fill(c), disc(187.5, 280, 90, kWhite)};
    // The dots are 30 apart and centred on x = 187.5, half of 375. For page 3, first = 157.5, so
    // the dots sit at 157.5, 187.5 and 217.5.
    const double first = 187.5 - (page - 1) * 15.0;
    for (int dot = 0; dot < page; ++dot) {
        shapes.push_back(disc(first + dot * 30.0, 280, 10, c));
    }
    shapes.push_back(box(87.5, 420, 200, 14, 7, kWhite));
    shapes.push_back(box(112.5, 450, 150, 10, 5, kWhite));
    shapes.push_back(box(127.5, 472, 120, 10, 5, kWhite));
    return shapes;
}

std::vector<Picture> makeCatalogue()
{
    // Each entry is name, width and height in points, then shapes in drawing order; main writes
    // the files in this order. A name holding a dot keeps its extension, and a name without one is
    // written as PNG.
    return {
        // Navigation: the back arrow and the small arrows of rows, titles and lists.
        {"jiantou", 13, 22, chevron(10, 2, 3, 11, 10, 20, 2, kDark)},
        {"jiantou_xiao.png", 10, 6, chevron(1, 1, 5, 5, 9, 1, 1.5, kDark)},
        {"jiatou_right.png", 9, 15, chevron(2, 1.5, 7, 7.5, 2, 13.5, 1.5, kLight)},
        {"jiatou_xia.png", 15, 9, chevron(1.5, 2, 7.5, 7, 13.5, 2, 1.5, kLight)},
        {"xiangshang.png", 18, 10, chevron(2, 8, 9, 2, 16, 8, 1.6, kOrange)},
        {"pull-down.png", 12, 7, chevron(1.5, 1.5, 6, 5.5, 10.5, 1.5, 1.5, kDark)},
        // Tabs, normal and selected.
        {"home_normal", 25, 25, house(kGrey)},
        {"home", 25, 25, house(kOrange)},
        {"baojia", 25, 25, quoteSheet(kGrey)},
        {"baojia_selected", 25, 25, quoteSheet(kOrange)},
        {"tuvoshangcheng.png", 25, 25, bag(kGrey)},
        {"wodeaiche_selected.png", 25, 25, bag(kOrange)},
        {"my_tab_normal.png", 25, 25, person(kGrey)},
        {"my_tab.png", 25, 25, person(kOrange)},
        // The first-launch guide.
        {"yindaoye1.jpg", 375, 687, guidePage(1, kOrange)},
        {"yindaoye2.jpg", 375, 687, guidePage(2, Colour{52, 152, 219})},
        {"yindaoye3.jpg", 375, 687, guidePage(3, Colour{46, 174, 120})},
        {"yindaoye4.jpg", 375, 687, guidePage(4, Colour{142, 68, 173})},
        // Empty lists and pages.
        {"pub_nodata.png", 139, 76,
         {frame(35, 14, 69, 48, 6, 2, kLight), line(35, 36, 104, 36, 2, kLight), disc(69.5, 49, 5, kLight)}},
        {"blank", 120, 120,
         {frame(30, 12, 60, 96, 6, 2.5, kLight), line(42, 36, 78, 36, 2.5, kLight), line(42, 52, 78, 52, 2.5, kLight),
          line(42, 68, 64, 68, 2.5, kLight)}},
        // The payment result.
        {"succeed", 60, 60, joined({disc(30, 30, 28, kGreen)}, chevron(17, 31, 26, 40, 43, 22, 5, kWhite))},
        {"tanhao", 60, 60, {disc(30, 30, 28, kOrange), line(30, 15, 30, 35, 6, kWhite), disc(30, 45, 3.5, kWhite)}},
        // Pay methods.
        {"zhifubao.png", 30, 30, {box(0, 0, 30, 30, 6, kBlue), ring(15, 15, 8, 3, kWhite)}},
        {"yinlian.png", 30, 30,
         {box(1, 4, 12, 22, 3, kRed), box(9, 4, 12, 22, 3, Colour{0, 82, 155}),
          box(17, 4, 12, 22, 3, Colour{0, 134, 99})}},
        {"zhaoshang.png", 30, 30, {disc(15, 15, 15, Colour{200, 22, 30}), ring(15, 15, 8, 3, kWhite)}},
        // Badges of quotes and lists.
        {"zhe.png", 16, 16, {box(0, 0, 16, 16, 3, kOrange), disc(8, 8, 3, kWhite)}},
        {"li.png", 16, 16, {box(0, 0, 16, 16, 3, kRed), disc(8, 8, 3, kWhite)}},
        {"fan.png", 16, 16, {box(0, 0, 16, 16, 3, kGreen), disc(8, 8, 3, kWhite)}},
        {"list-taghot", 24, 14, {box(0, 0, 24, 14, 3, kRed), disc(12, 7, 3, kWhite)}},
        {"list-tagnew", 24, 14, {box(0, 0, 24, 14, 3, kGreen), disc(12, 7, 3, kWhite)}},
        {"yueli-orange@2x.png", 12, 12, {disc(6, 6, 5, kOrange)}},
        {"num-tixing", 19, 16, {fill(Colour{255, 59, 48})}},
        {"xuanzho", 16, 16, joined({disc(8, 8, 8, kOrange)}, chevron(4, 8.5, 7, 11.5, 12, 5, 1.8, kWhite))},
        {"12activity", 98, 98,
         {disc(49, 49, 45, kOrange), ring(49, 49, 38, 3, kWhite), box(32, 42, 34, 26, 3, kWhite),
          box(29, 34, 40, 9, 3, kWhite), line(49, 34, 49, 68, 4, kOrange)}},
        // Order-state stamps: not used yet, used, expired.
        {"weiduihun", 60, 60, stamp(kOrange, false)},
        {"yiduihuan", 60, 60, stamp(kLight, false)},
        {"yiguoqi", 60, 60, stamp(kLight, true)},
        {"yiguoqi-", 60, 60, stamp(kLight, true)},
        // Bar buttons: the customer-service telephone, messages, close.
        {"yuye", 20, 20, {line(6, 4, 14, 16, 3.5, kDark), disc(6, 4, 3, kDark), disc(14, 16, 3, kDark)}},
        {"xiaoxi", 20, 20,
         joined({frame(2, 4, 16, 12, 3, 1.8, kDark)}, chevron(3, 5.5, 10, 11, 17, 5.5, 1.5, kDark))},
        {"guanbi.png", 35, 35,
         {disc(17.5, 17.5, 16, Colour{0, 0, 0, 150}), line(11, 11, 24, 24, 3, kWhite), line(24, 11, 11, 24, 3, kWhite)}},
        // Placeholders until a picture is loaded: avatar, product, identity card.
        {"morentouxiang.png", 60, 60,
         {disc(30, 30, 30, Colour{220, 220, 220}), disc(30, 23, 10, kWhite), box(15, 37, 30, 14, 7, kWhite)}},
        {"shangcheng.png", 80, 80, joined({box(0, 0, 80, 80, 6, kPale)}, bag(kLight))},
        {"ios_morentupian", 80, 80,
         {box(0, 0, 80, 80, 6, kPale), frame(20, 24, 40, 32, 4, 2, kLight), disc(33, 35, 4, kLight),
          line(24, 52, 40, 40, 2, kLight), line(40, 40, 56, 52, 2, kLight)}},
        {"zhengmian.png", 160, 100,
         {box(0, 0, 160, 100, 8, kPale), frame(1, 1, 158, 98, 8, 2, kLight), disc(122, 50, 20, kLight),
          box(16, 26, 70, 8, 4, kLight), box(16, 46, 60, 8, 4, kLight), box(16, 66, 80, 8, 4, kLight)}},
        {"fanmian.png", 160, 100,
         {box(0, 0, 160, 100, 8, kPale), frame(1, 1, 158, 98, 8, 2, kLight), disc(30, 30, 14, kRed),
          box(56, 24, 84, 10, 5, kLight), box(36, 60, 104, 8, 4, kLight), box(36, 76, 104, 8, 4, kLight)}},
        // The car-brand help picture of car entry.
        {"carBrand.png", 241, 300,
         {box(0, 0, 241, 300, 8, kWhite), frame(1, 1, 239, 298, 8, 2, kLight), box(75, 50, 91, 36, 10, kOrange),
          box(45, 76, 151, 40, 10, kOrange), disc(85, 118, 15, kDark), disc(156, 118, 15, kDark),
          box(30, 168, 181, 10, 5, kLight), box(30, 192, 150, 10, 5, kLight), box(30, 216, 181, 10, 5, kLight),
          box(30, 240, 120, 10, 5, kLight)}},
        // The province key pad's key, at rest and pressed.
        {"keyboard_normall", 36, 42, {box(0, 0, 36, 42, 5, kWhite)}},
        {"keyboard_hover", 36, 42, {box(0, 0, 36, 42, 5, kLight)}},
    };
}

// Any dot counts, not only a final one. "yiguoqi-" has none, so it gets ".png".
bool hasExtension(std::string_view name) { return name.find('.') != std::string_view::npos; }

} // namespace

const std::vector<Picture>& catalogue()
{
    // A function-local static is built once, on first call, and the reference returned stays valid
    // for the rest of the program.
    static const std::vector<Picture> pictures = makeCatalogue();
    return pictures;
}

std::string fileName(const Picture& picture)
{
    const std::string& name = picture.name;
    // When there is no dot, dot is npos, but it is only used in the branches where hasExtension
    // holds.
    const std::size_t dot = name.rfind('.');
    const std::string base = hasExtension(name) ? name.substr(0, dot) : name;
    const std::string extension = hasExtension(name) ? name.substr(dot) : ".png";
    if (base.ends_with("@2x")) {
        return base + extension;
    }
    return base + "@2x" + extension;
}

core::Data encode(const Picture& picture)
{
    // The canvas is width and height times kScale in pixels: 375 by 687 points becomes 750 by 1374
    // pixels.
    PictureCanvas canvas(picture.width, picture.height, kScale);
    for (const auto& shape : picture.shapes) {
        canvas.draw(shape);
    }
    // The test is case-sensitive, so only a lowercase ".jpg" name becomes a JPEG.
    if (picture.name.ends_with(".jpg")) {
        return core::StbCodec::encodeJpeg(canvas.bitmap(), kJpegQuality);
    }
    return core::StbCodec::encodePng(canvas.bitmap());
}

} // namespace pictures
