#include "platform/web/PageLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using web::PageLink;

TEST(PageLinks, ReadsEachAnchorsTextAndAddress)
{
    struct Case {
        const char* html;
        std::vector<PageLink> links;
    };
    const Case cases[] = {
        {R"(<p><a href="tq:order">我的订单</a> <A class="x" HREF = 'tel://400-000-0000' >  客服 </A >)",
         {{"我的订单", "tq:order"}, {"客服", "tel://400-000-0000"}}},
        // Tags inside the text drop out; an abbreviation's end is not the anchor's.
        {R"(<a href="a.html?x=1&amp;y=2"><b>规则</b><abbr>&lt;新&gt;</abbr></a>)", {{"规则<新>", "a.html?x=1&y=2"}}},
        // No address in quotes, no anchor, or no end: no link.
        {R"(<a name="top">顶部</a><a href=bare>裸</a><abbr href="x">缩写</abbr><a href="x">)", {}},
        {R"(<a data-href="no" href="yes">是</a>)", {{"是", "yes"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(web::pageLinks(c.html), c.links) << c.html;
    }
}

TEST(PageLinks, AHugeAnchorIsReadInOnePass)
{
    const std::string text(4 << 20, 'x');
    const auto links = web::pageLinks("<a href=\"big\">" + text + "</a>");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].text.size(), text.size());
}

} // namespace
