/*
 * Checks web::documentTitle on a table of pages: tags match in any case, white space folds to one
 * space and is trimmed, entities decode, and a page with no title or an unclosed one gives an
 * empty string.
 */
#include "platform/web/DocumentTitle.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentTitle, ReadsTheTitleAsABrowserShowsIt)
{
    struct Case {
        const char* html;
        const char* title;
    };
    const Case cases[] = {
        {"<html><head><title>用户协议</title></head></html>", "用户协议"},
        {"<HTML><HEAD><TITLE lang=\"zh\">\n  邀请好友\n  规则 </TITLE>", "邀请好友 规则"},
        {"<title>A &amp; B &lt;3&gt;</title>", "A & B <3>"},
        {"<html><body>no title</body></html>", ""},
        {"<title>never closed", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(web::documentTitle(c.html), c.title) << c.html;
    }
}

} // namespace
