#pragma once

#include "platform/core/Value.h"
#include "tools/pictures/PictureCanvas.h"

#include <string>
#include <vector>

namespace pictures {

// One of the app's resource pictures: the name the app asks for it by
// ("jiantou", "pub_nodata.png", "yindaoye1.jpg"), its size in points and
// what is drawn on it, in order.
struct Picture {
    std::string name;
    double width = 0;
    double height = 0;
    std::vector<Shape> shapes;
};

// Pixels a point in the files written: the screen's scale.
inline constexpr double kScale = 2;

// Every picture the app shows from its resources.
[[nodiscard]] const std::vector<Picture>& catalogue();

// The file the picture is kept in under "images/": the name with "@2x"
// before its extension (".png" when it has none), unless it has one.
[[nodiscard]] std::string fileName(const Picture& picture);

// The file's bytes: a JPEG for a ".jpg" name, a PNG otherwise.
[[nodiscard]] core::Data encode(const Picture& picture);

} // namespace pictures
