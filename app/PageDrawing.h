#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace web {
class WebView;
}

// A web page as the terminal draws it under the window's picture: its
// title and address, then its readable text block by block (headings with
// "#", list items with "•"), each link and button with its number before
// it ("[12]活动规则"). A long page is cut with a note of how much is left.
// A page whose load failed shows nothing but its line.
class PageDrawing {
public:
    // Drawn at most: blocks, and bytes of text.
    static constexpr std::size_t kMostBlocks = 40;
    static constexpr std::size_t kMostBytes = 4000;

    // The page's line: its title as its scripts left it, its address, and
    // whether it is loading, or why its last load failed (with the address
    // it failed at, and no title: "" as for a page still on its way).
    [[nodiscard]] static std::string pageLine(const web::WebView& page);
    // Draws the page, numbering its controls from `firstNumber` on; the
    // indexes (in the document's controls) of the ones numbered, in order,
    // go to `numbered`.
    [[nodiscard]] static std::string draw(const web::WebView& page, int firstNumber,
                                          std::vector<std::size_t>& numbered);
};
