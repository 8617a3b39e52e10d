/*
 * Tests parseHtml, which turns an HTML string and an optional page address into an HtmlDocument of
 * title, links, text blocks, numbered controls, forms and scripts. Most tests are case tables run
 * in a loop, each comparing one accessor against expected values and printing the HTML on failure.
 * The lines helper renders blocks as strings, so block kind, span text and control numbers can be
 * compared in one vector. The last test times pathological pages, so that parsing whose cost grows
 * faster than the page fails.
 */
#include "platform/web/shared/HtmlDocument.h"
#include "platform/web/page/HtmlParser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace {

using web::HtmlDocument;
using web::PageControl;
using web::PageLink;
using web::PageScript;
using web::TextBlock;
using web::parseHtml;

// The blocks as the terminal draws them, a control's text marked [N].
std::vector<std::string> lines(const HtmlDocument& document)
{
    std::vector<std::string> out;
    for (const auto& block : document.blocks()) {
        // A heading gets "h" and its level, a list item "* ", and any other kind no prefix; a
        // level-1 heading 新春 活动 becomes "h1 新春 活动".
        std::string line = block.kind == TextBlock::Kind::Heading    ? "h" + std::to_string(block.level) + " "
                           : block.kind == TextBlock::Kind::ListItem ? "* "
                                                                     : "";
        for (const auto& span : block.spans) {
            // A span whose control is -1 belongs to no control; every other span is prefixed with
            // its control's number, so a link span numbered 0 reads "[0]活动规则". The prefix goes on
            // each such span, so one control drawn in two blocks shows its number twice.
            line += span.control < 0 ? span.text : "[" + std::to_string(span.control) + "]" + span.text;
        }
        out.push_back(line);
    }
    return out;
}

TEST(HtmlDocument, ReadsTheTitleAsABrowserShowsIt)
{
    struct Case {
        const char* html;
        const char* title;
    };
    // Only the first title counts, markup inside a title stays literal text, hex character
    // references decode, and an unclosed title runs to the end of the input.
    const Case cases[] = {
        {"<html><head><title>用户协议</title></head></html>", "用户协议"},
        {"<HTML><HEAD><TITLE lang=\"zh\">\n  邀请好友\n  规则 </TITLE>", "邀请好友 规则"},
        {"<title>A &amp; B &lt;3&gt; &#x4E2D;</title>", "A & B <3> 中"},
        {"<title>first</title><title>second</title>", "first"},
        {"<title><b>not a tag</b></title>", "<b>not a tag</b>"},
        {"<html><body>no title</body></html>", ""},
        {"<title>never closed", "never closed"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseHtml(c.html).title(), c.title) << c.html;
    }
}

TEST(HtmlDocument, ReadsEachAnchorsTextAndAddress)
{
    struct Case {
        const char* html;
        std::vector<PageLink> links;
    };
    // Each expected link is its text, then its address. Tag and attribute names match in any case
    // and allow spaces around =, the text of nested elements joins with entities decoded, and an
    // empty anchor takes an image's alt or its own title as text.
    const Case cases[] = {
        {R"(<p><a href="tq:order">我的订单</a> <A class="x" HREF = 'tel://400-000-0000' >  客服 </A >)",
         {{"我的订单", "tq:order"}, {"客服", "tel://400-000-0000"}}},
        {R"(<a href="a.html?x=1&amp;y=2"><b>规则</b><abbr>&lt;新&gt;</abbr></a>)", {{"规则<新>", "a.html?x=1&y=2"}}},
        // An unquoted address is an address; an anchor without one is no link;
        // an anchor left open ends with the page.
        {R"(<a name="top">顶部</a><a href=bare>裸</a><abbr href="x">缩写</abbr><a href="x">尾)",
         {{"裸", "bare"}, {"尾", "x"}}},
        {R"(<a data-href="no" href="yes">是</a>)", {{"是", "yes"}}},
        {R"(<a href="pic.html"><img src="p.png" alt="大图"></a><a href="t.html" title="说明"></a>)",
         {{"大图", "pic.html"}, {"说明", "t.html"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // The whole list is compared, so an extra or a missing link fails as surely as a wrong
        // one.
        EXPECT_EQ(parseHtml(c.html).links(), c.links) << c.html;
    }
}

TEST(HtmlDocument, TheReadableTextComesInBlocksWithItsControlsNumbered)
{
    // This one page covers what reading skips: style, script contents, hidden elements, template
    // and noscript give no text, and the head yields only the title.
    const HtmlDocument page = parseHtml(R"html(<!DOCTYPE html><html><head><title>新春活动</title>
<style>p { color: red }</style><script>var hidden = "<p>not text</p>";</script></head>
<body><h1>新春  活动</h1>
<p>活动时间：1月1日至<b>2月1日</b>。<a href="rules.html">活动规则</a></p>
<ul><li>第一条</li><li>第二条<ul><li>细则</li></ul></ul>
<div onclick="shareFunc('{}')">分享给朋友</div>
<button onclick="loginArea()">登录</button><input type="submit" value="提交">
<p hidden>藏起来的</p><template><p>模板</p></template><noscript>请开启脚本</noscript>
<a href="javascript:closeWin()">关闭</a><br>最后一行
</body></html>)html");

    // Controls are numbered in document order across blocks: the link in the second paragraph is 0
    // and the clickable div 1. The button, the submit input and the javascript: link (2 to 4)
    // share one line because nothing between them starts a block, while <br> starts the last line.
    // Nested list items each become their own "* " line.
    EXPECT_EQ(lines(page),
              (std::vector<std::string>{"h1 新春 活动", "活动时间：1月1日至2月1日。[0]活动规则", "* 第一条", "* 第二条",
                                        "* 细则", "[1]分享给朋友", "[2]登录[3]提交 [4]关闭", "最后一行"}));
    // Each control is its kind, text, address, then its onclick script. A submit input takes its
    // value as text, and a javascript: address stays the address of a link.
    const std::vector<PageControl> controls = {
        {PageControl::Kind::Link, "活动规则", "rules.html", ""},
        {PageControl::Kind::Button, "分享给朋友", "", "shareFunc('{}')"},
        {PageControl::Kind::Button, "登录", "", "loginArea()"},
        {PageControl::Kind::Button, "提交", "", ""},
        {PageControl::Kind::Link, "关闭", "javascript:closeWin()", ""},
    };
    EXPECT_EQ(page.controls(), controls);
    EXPECT_EQ(page.title(), "新春活动");
}

TEST(HtmlDocument, AControlWrappingOnlyAnotherIsOneControl)
{
    struct Case {
        const char* html;
        std::vector<std::string> lines;
        // Each control: its kind ("link" or "button"), text, address and form.
        std::vector<std::string> controls;
    };
    // Flattens each control to kind, text, address and form index, so an empty text or address
    // shows as two spaces in a row.
    const auto described = [](const HtmlDocument& page) {
        std::vector<std::string> out;
        for (const auto& c : page.controls()) {
            out.push_back((c.kind == PageControl::Kind::Link ? "link " : "button ") + c.text + " " + c.href + " " +
                          std::to_string(c.form));
        }
        return out;
    };
    // A control whose only content is another control merges into one, keeping the outer kind,
    // address and form but the inner text, as the link around a button shows. When the outer
    // control has text of its own, both stay, the outer numbered first.
    const Case cases[] = {
        {R"h(<p><a href="x"><button>Go</button></a></p>)h", {"[0]Go"}, {"link Go x -1"}},
        {R"h(<p><span onclick="f()"><a href="y">Go</a></span> after</p>)h", {"[0]Go after"}, {"link Go y -1"}},
        {R"h(<p><div onclick="a()"> <span onclick="b()"><button onclick="c()">深</button></span> </div><a href="n">下</a>)h",
         {"[0]深", "[1]下"},
         {"button 深  -1", "link 下 n -1"}},
        // The outer control's own text keeps it apart; a text is the innermost control's only.
        {R"h(<p><a href="x">阅读 <b onclick="more()">更多</b></a></p>)h",
         {"[0]阅读 [1]更多"},
         {"link 阅读 x -1", "button 更多  -1"}},
        {R"h(<a href="x"><img alt="图"><button>买</button></a>)h", {"[0]图[1]买"}, {"link 图 x -1", "button 买  -1"}},
        // The wrapped control's own controls keep their numbers after it.
        {R"h(<div onclick="o()"><div onclick="i()">甲<a href="1">乙</a></div></div><a href="2">丙</a>)h",
         {"[0]甲[1]乙", "[2]丙"},
         {"button 甲  -1", "link 乙 1 -1", "link 丙 2 -1"}},
        {R"h(<a href="x"><div onclick="f()"><p>标题</p><p>说明</p></div></a><p><a href="z">后</a></p>)h",
         {"[0]标题", "[0]说明", "[1]后"},
         {"link 标题说明 x -1", "link 后 z -1"}},
        {R"h(<a href="x" aria-label="关闭"><span onclick="c()"></span></a>)h", {"[0]关闭"}, {"link 关闭 x -1"}},
        {R"h(<a href="x"><span onclick="c()" aria-label="关"></span></a>)h", {"[0]关"}, {"link 关 x -1"}},
        {R"h(<form action="s"><a href="x"><button>搜索</button></a></form>)h", {"[0]搜索"}, {"link 搜索 x 0"}},
        // A control around several is its own, its text none.
        {R"h(<p onclick="f()"><a href="1">一</a><a href="2">二</a></p>)h",
         {"[1]一[2]二"},
         {"button   -1", "link 一 1 -1", "link 二 2 -1"}},
    };
    // Both the drawn lines and the control list are compared, since a merge shows in each: merged
    // controls take one number, and later controls' numbers close up after it.
    for (const auto& c : cases) {
        const HtmlDocument page = parseHtml(c.html);
        EXPECT_EQ(lines(page), c.lines) << c.html;
        EXPECT_EQ(described(page), c.controls) << c.html;
    }
}

TEST(HtmlDocument, FormFieldsAreDrawnAsFields)
{
    struct Case {
        const char* html;
        const char* line;
    };
    // Fields draw inline among their text. A text field draws as its value then __ in brackets, a
    // password as one star per character, and checkboxes and radios as [x]/[ ] and (*)/( ). A
    // select shows its selected options, or its first option when none is selected, then v. Hidden
    // inputs draw nothing, placeholders are not drawn, and a textarea's line break folds to a
    // space.
    const Case cases[] = {
        {R"h(<form><input name="q" value="洗车"><input name="city" value="3"><button>搜索</button></form>)h",
         "[洗车__] [3__] [0]搜索"},
        {R"h(<p>手机号<input type="tel" placeholder="请输入"><input type="password" value="密码1"></p>)h",
         "手机号 [__] [***__]"},
        {R"h(<p><label><input type="checkbox" checked>同意</label><input type="checkbox" value="on">记住</p>)h",
         "[x] 同意 [ ] 记住"},
        {R"h(<p><input type="radio" name="k" value="a">甲<input type="radio" name="k" checked>乙</p>)h",
         "( ) 甲 (*) 乙"},
        {R"h(<p>城市<select name="c"><option>杭州</option><option selected>宁波</option></select>止</p>)h",
         "城市 [宁波 v] 止"},
        {R"h(<p><select><optgroup label="浙"><option>杭州</option></optgroup><option>上海</option></select></p>)h",
         "[杭州 v]"},
        {R"h(<p><select multiple><option selected>一</option><option>二</option><option selected>三</option></select></p>)h",
         "[一, 三 v]"},
        {R"h(<p><select multiple><option>一</option></select><select></select></p>)h", "[ v] [ v]"},
        {R"h(<p><textarea name="t">多行
  文字</textarea><input type="hidden" value="藏"><input type="file"></p>)h",
         "[多行 文字__] [__]"},
    };
    for (const auto& c : cases) {
        // Each page must draw as exactly one line.
        EXPECT_EQ(lines(parseHtml(c.html)), std::vector<std::string>{c.line}) << c.html;
    }
}

TEST(HtmlDocument, AFormKeepsItsActionItsFieldsAndTheButtonsThatSendIt)
{
    // The page address resolves a form's relative action: ../search.html read against
    // /active/index.html gives /search.html. A form without an action takes the page's own
    // address.
    const HtmlDocument page = parseHtml(R"html(<form action="../search.html" method="get">
<input name="q" value="洗车"><input type="hidden" name="city" value="3"><div hidden><input name="from" value="ad"></div>
<input type="radio" name="kind" value="a"><input type="radio" name="kind" value="b" checked>
<input name="off" value="x" disabled><input value="no name"><input type="button" name="b" value="按钮">
<select name="many" multiple><option selected>一</option><option>二</option><option value="3" selected>三</option></select>
<select name="none"></select>
<button name="go" value="1">搜索</button><button type="button">帮助</button><button disabled>停用</button>
</form><button>表单外</button><form method="POST"><input type="image" alt="提交"></form>)html",
                                        "http://m.example.cn/active/index.html");

    // Each form is its action, whether its method is POST (in any case), then the fields it sends
    // in order. Hidden inputs and inputs in hidden containers are sent, only the checked radio is,
    // and each selected option of a multiple select is, its value falling back to its text.
    // Disabled, nameless and button-type inputs and an empty select are left out.
    const std::vector<web::PageForm> forms = {
        {"http://m.example.cn/search.html",
         false,
         {{"q", "洗车"}, {"city", "3"}, {"from", "ad"}, {"kind", "b"}, {"many", "一"}, {"many", "3"}}},
        {"http://m.example.cn/active/index.html", true, {}},
    };
    EXPECT_EQ(page.forms(), forms);
    std::vector<std::pair<std::string, int>> buttons;
    for (const auto& control : page.controls()) {
        buttons.emplace_back(control.text, control.form);
    }
    // Controls keep document order with their form index. The button-type input, the type=button
    // button, the disabled button and the button outside any form get -1; the image input submits
    // form 1.
    EXPECT_EQ(buttons, (std::vector<std::pair<std::string, int>>{
                           {"按钮", -1}, {"搜索", 0}, {"帮助", -1}, {"停用", -1}, {"表单外", -1}, {"提交", 1}}));
    // The submitting button's own name and value are kept on the control, not in its form's field
    // list.
    EXPECT_EQ(page.controls()[1].field, (web::FormField{"go", "1"}));
}

TEST(HtmlDocument, ListsTheScriptsInDocumentOrderWithTheirAddressesReadAgainstThePage)
{
    // Scripts of type text/template, application/json and module are left out, while untyped and
    // text/javascript scripts are kept. Sources resolve against the page, including the
    // protocol-relative //host address and the dot segments in /js/../late.js.
    const HtmlDocument page = parseHtml(R"(<head><script>var a = 1;</script>
<script src="js/app.js"></script><script src="//cdn.other.example/lib.js"></script>
<script type="text/template"><p>{{x}}</p></script><script type="module" src="m.js"></script>
<script type="application/json">{"a": 1}</script><script src="https://m.example.cn/secure.js"></script>
</head><body><script type="text/javascript">start();</script>
<script src="/js/../late.js?v=2"></script><script src="http://M.EXAMPLE.CN:80/up.js"></script></body>)",
                                        "http://m.example.cn/active/index.html");

    // Each script is inline text with no address, or an address with no text; an address already
    // absolute keeps its case and port as written.
    EXPECT_EQ(page.scripts(), (std::vector<PageScript>{{"var a = 1;", ""},
                                                       {"", "http://m.example.cn/active/js/app.js"},
                                                       {"", "http://cdn.other.example/lib.js"},
                                                       {"", "https://m.example.cn/secure.js"},
                                                       {"start();", ""},
                                                       {"", "http://m.example.cn/late.js?v=2"},
                                                       {"", "http://M.EXAMPLE.CN:80/up.js"}}));
    // A page with no web address keeps a script's address as written.
    EXPECT_EQ(parseHtml(R"(<script src="a.js"></script><script>b()</script>)").scripts(),
              (std::vector<PageScript>{{"", "a.js"}, {"b()", ""}}));
}

TEST(HtmlDocumentTime, BrokenHugeAndDeeplyNestedPagesParseQuickly)
{
    // Builds pages that stress the parser: a hundred thousand unclosed divs, ten thousand nested
    // tables, unclosed formatting inside anchors, fifty thousand mismatched end tags, a page of
    // about 3 MB and a fragment of malformed tags.
    std::string deepDivs;
    for (int i = 0; i < 100000; ++i) {
        deepDivs += "<div>";
    }
    deepDivs += "深处";
    std::string tables;
    for (int i = 0; i < 10000; ++i) {
        tables += "<table><tr><td>";
    }
    std::string formatting;
    for (int i = 0; i < 10000; ++i) {
        formatting += "<a href=x><b><i>";
    }
    std::string mismatched;
    for (int i = 0; i < 50000; ++i) {
        mismatched += "<div></span>";
    }
    std::string huge = "<title>大页面</title>";
    // Repeats a 50-byte paragraph until the page reaches 3 MiB (3u << 20 bytes), about 62,900
    // repeats, each with one link.
    while (huge.size() < (3u << 20)) {
        huge += "<p>第一段 <a href=\"next.html\">下一页</a></p>";
    }
    const std::string broken = "<html><<title>x</p></div><a href='<\"\0\xff\xfe<!-- <script>";

    // Each within a time that grows with the page, not with the square of its depth.
    std::vector<HtmlDocument> documents;
    // The documents are kept for the checks after the loop, in this order, so deepDivs is index 0
    // and huge is index 4.
    for (const std::string* page :
         std::vector<const std::string*>{&deepDivs, &tables, &formatting, &mismatched, &huge, &broken}) {
        const auto start = std::chrono::steady_clock::now();
        documents.push_back(parseHtml(*page, "http://m.example.cn/"));
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The bound is loose; the first 40 bytes of the page tell which one was slow.
        EXPECT_LT(seconds, 60.0) << page->substr(0, 40);
    }
    // The text at the bottom of the deepest div still reaches the last block.
    EXPECT_EQ(documents[0].blocks().back().text(), "深处");
    EXPECT_EQ(documents[4].title(), "大页面");
    // With one link per repeat, about 62,900 are expected, above the 60,000 checked.
    EXPECT_GT(documents[4].links().size(), 60000u);
}

} // namespace
