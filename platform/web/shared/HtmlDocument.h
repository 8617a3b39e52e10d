#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace web {

// One link of a page: its text as shown and its address as written, each
// with its character references decoded.
struct PageLink {
    std::string text;
    std::string url;

    friend bool operator==(const PageLink&, const PageLink&) = default;
};

// One field a form sends: its name and its value.
struct FormField {
    std::string name;
    std::string value;

    friend bool operator==(const FormField&, const FormField&) = default;
};

// A form of the page: the address it goes to (its action read against the
// page's address; the page's own address when it names none), whether it
// posts, and the fields it sends as the page gave them: its named inputs
// (buttons and files aside; boxes and radios only when checked), the
// chosen options of its selects and the text of its text areas, disabled
// ones left out.
struct PageForm {
    std::string action;
    bool post = false;
    std::vector<FormField> fields;

    friend bool operator==(const PageForm&, const PageForm&) = default;
};

// A thing of the page a person can press: a link (an anchor with an
// address) or a button (a <button>, an <input> of type button, submit,
// reset or image, or any element with an onclick script).
struct PageControl {
    enum class Kind { Link, Button };

    Kind kind = Kind::Link;
    std::string text;     // as shown, blanks collapsed; else its aria-label or title
    std::string href;     // a link's address as written ("javascript:..." too)
    std::string onclick;  // the script of its onclick attribute
    int form = -1;        // for a button that submits a form: the form's index in forms()
    FormField field = {}; // a submit button's own name and value, sent with the form when named

    friend bool operator==(const PageControl&, const PageControl&) = default;
};

// A run of a block's text; `control` is the index (in controls()) of the
// innermost control it belongs to, -1 for plain text.
struct TextSpan {
    std::string text;
    int control = -1;

    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// One block of the readable text: a heading (level 1 to 6), a list item or
// a paragraph (any other block: p, div, td, a line ended by <br>...).
struct TextBlock {
    enum class Kind { Heading, Paragraph, ListItem };

    Kind kind = Kind::Paragraph;
    int level = 0; // a heading's level
    std::vector<TextSpan> spans;

    // The block's text without the marks of its controls.
    [[nodiscard]] std::string text() const;

    friend bool operator==(const TextBlock&, const TextBlock&) = default;
};

// A classic script of the page, in document order: inline (its text) or
// loaded from an address (src, read against the page's address; the page
// decides which it runs). Data, templates and modules are left out.
struct PageScript {
    std::string text;
    std::string src;

    friend bool operator==(const PageScript&, const PageScript&) = default;
};

// A page as a browser builds it from any bytes: its title, readable text,
// links, buttons and scripts. The page process parses it (parseHtml, in
// page/HtmlParser.h) and sends it to the app, which reads it back
// (DocumentCodec): the app itself never parses a page.
class HtmlDocument {
public:
    // How deep the parser nests elements, and how much of a page it reads.
    static constexpr std::size_t kMaxNesting = 512;
    static constexpr std::size_t kMaxBytes = 8u << 20;

    // The blank page.
    HtmlDocument() = default;

    // The first <title>'s text, blanks collapsed, cut to PageTitle::kMaxUnits; "" for none.
    [[nodiscard]] const std::string& title() const { return title_; }
    // The text a person reads, block by block; hidden parts (head, scripts,
    // styles, templates, elements marked hidden) left out.
    [[nodiscard]] const std::vector<TextBlock>& blocks() const { return blocks_; }
    // The same as plain text, a line per block.
    [[nodiscard]] std::string text() const;
    // The links and buttons in document order.
    [[nodiscard]] const std::vector<PageControl>& controls() const { return controls_; }
    // The anchors with an address, in document order.
    [[nodiscard]] std::vector<PageLink> links() const;
    [[nodiscard]] const std::vector<PageScript>& scripts() const { return scripts_; }
    // The forms in document order.
    [[nodiscard]] const std::vector<PageForm>& forms() const { return forms_; }

private:
    friend class HtmlDocumentBuilder;
    friend class DocumentCodec;

    std::string title_;
    std::vector<TextBlock> blocks_;
    std::vector<PageControl> controls_;
    std::vector<PageScript> scripts_;
    std::vector<PageForm> forms_;
};

} // namespace web
