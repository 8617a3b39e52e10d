#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace web {

// One link of a page: its text as shown and its address, each with its
// character references decoded.
struct PageLink {
    std::string text;
    std::string url;

    friend bool operator==(const PageLink&, const PageLink&) = default;
};

// The links of a page, in order: each anchor with an address in quotes
// (href="..." or href='...'), its text without the tags inside it and
// without the spaces at its ends. Read in one pass, whatever the page holds.
[[nodiscard]] std::vector<PageLink> pageLinks(std::string_view html);

} // namespace web
