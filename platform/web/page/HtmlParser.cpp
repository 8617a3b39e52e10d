#include "platform/web/page/HtmlParser.h"

#include "platform/core/Text.h"
#include "platform/web/page/NestingBound.h"
#include "platform/web/shared/UrlResolution.h"
#include "platform/web/shared/PageTitle.h"

#include <gumbo.h>

#include <memory>
#include <optional>

namespace web {

namespace {

bool isHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The text with its runs of blanks made one blank and none at its ends.
std::string collapsed(std::string_view text)
{
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (isHtmlSpace(c)) {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) {
            out += ' ';
        }
        blank = false;
        out += c;
    }
    return out;
}

std::string attribute(const GumboNode& node, const char* name)
{
    const GumboAttribute* found = gumbo_get_attribute(&node.v.element.attributes, name);
    return found ? found->value : "";
}

bool hasAttribute(const GumboNode& node, const char* name)
{
    return gumbo_get_attribute(&node.v.element.attributes, name) != nullptr;
}

bool isElement(const GumboNode& node) { return node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE; }

// The text of the element's text children.
std::string childText(const GumboNode& node)
{
    std::string text;
    const GumboVector& children = node.v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE || child->type == GUMBO_NODE_CDATA) {
            text += child->v.text.text;
        }
    }
    return text;
}

// Elements whose content a person does not read.
bool isUnread(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_SVG:
    case GUMBO_TAG_MATH:
    case GUMBO_TAG_CANVAS: return true;
    default: return false;
    }
}

bool isBlock(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_BODY: return true;
    default: return false;
    }
}

int headingLevel(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_H1: return 1;
    case GUMBO_TAG_H2: return 2;
    case GUMBO_TAG_H3: return 3;
    case GUMBO_TAG_H4: return 4;
    case GUMBO_TAG_H5: return 5;
    case GUMBO_TAG_H6: return 6;
    default: return 0;
    }
}

bool isButtonInput(const GumboNode& node)
{
    if (node.v.element.tag != GUMBO_TAG_INPUT) {
        return false;
    }
    const auto type = core::text::toLowerAscii(attribute(node, "type"));
    return type == "button" || type == "submit" || type == "reset" || type == "image";
}

// A button that sends its form: a <button> of no type or of type submit,
// an <input> of type submit or image.
bool isSubmitButton(const GumboNode& node)
{
    const auto type = core::text::toLowerAscii(collapsed(attribute(node, "type")));
    if (node.v.element.tag == GUMBO_TAG_BUTTON) {
        return type.empty() || type == "submit";
    }
    return node.v.element.tag == GUMBO_TAG_INPUT && (type == "submit" || type == "image");
}

// The options of a select, those in its option groups too, in order.
std::vector<const GumboNode*> optionsOf(const GumboNode& select)
{
    std::vector<const GumboNode*> options;
    const GumboVector& children = select.v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (!isElement(*child)) {
            continue;
        }
        if (child->v.element.tag == GUMBO_TAG_OPTION) {
            options.push_back(child);
        } else if (child->v.element.tag == GUMBO_TAG_OPTGROUP) {
            const GumboVector& grouped = child->v.element.children;
            for (unsigned j = 0; j < grouped.length; ++j) {
                const auto* option = static_cast<const GumboNode*>(grouped.data[j]);
                if (isElement(*option) && option->v.element.tag == GUMBO_TAG_OPTION) {
                    options.push_back(option);
                }
            }
        }
    }
    return options;
}

// The options a select has chosen: those marked selected; of a select of
// one choice, the last of them, or its first option when none is marked.
std::vector<const GumboNode*> chosenOptions(const GumboNode& select)
{
    const auto options = optionsOf(select);
    std::vector<const GumboNode*> chosen;
    for (const auto* option : options) {
        if (hasAttribute(*option, "selected")) {
            chosen.push_back(option);
        }
    }
    if (hasAttribute(select, "multiple")) {
        return chosen;
    }
    if (chosen.empty()) {
        return options.empty() ? chosen : std::vector<const GumboNode*>{options.front()};
    }
    return {chosen.back()};
}

std::string optionValue(const GumboNode& option)
{
    return hasAttribute(option, "value") ? attribute(option, "value") : collapsed(childText(option));
}

// The values a field of a form sends: none, one, or (a select of several
// choices) each chosen option's.
std::vector<std::string> fieldValues(const GumboNode& node)
{
    const GumboTag tag = node.v.element.tag;
    if (tag == GUMBO_TAG_TEXTAREA) {
        return {childText(node)};
    }
    if (tag == GUMBO_TAG_SELECT) {
        std::vector<std::string> values;
        for (const auto* option : chosenOptions(node)) {
            values.push_back(optionValue(*option));
        }
        return values;
    }
    if (tag != GUMBO_TAG_INPUT) {
        return {};
    }
    const auto type = core::text::toLowerAscii(collapsed(attribute(node, "type")));
    if (type == "submit" || type == "image" || type == "button" || type == "reset" || type == "file") {
        return {};
    }
    if (type == "checkbox" || type == "radio") {
        if (!hasAttribute(node, "checked")) {
            return {};
        }
        return {hasAttribute(node, "value") ? attribute(node, "value") : "on"};
    }
    return {attribute(node, "value")};
}

// A field drawn as a field, apart from the text beside it: a text "[洗车__]"
// (a password's characters as "*"), a box "[x]" or "[ ]", a radio "(*)" or
// "( )", a select "[三 v]" (its chosen options).
std::string drawnField(std::string inside) { return " [" + collapsed(inside) + "__] "; }

std::string drawnSelect(const GumboNode& node)
{
    std::string chosen;
    for (const auto* option : chosenOptions(node)) {
        chosen += (chosen.empty() ? "" : ", ") + collapsed(childText(*option));
    }
    return " [" + chosen + " v] ";
}

// What an input shows: a button's value, an image button's alt text, a
// field drawn as one, nothing for a hidden one.
std::string inputText(const GumboNode& node)
{
    const auto type = core::text::toLowerAscii(collapsed(attribute(node, "type")));
    if (type == "hidden") {
        return {};
    }
    if (type == "button" || type == "submit" || type == "reset") {
        return attribute(node, "value");
    }
    if (type == "image") {
        return attribute(node, "alt");
    }
    const bool checked = hasAttribute(node, "checked");
    if (type == "checkbox") {
        return checked ? " [x] " : " [ ] ";
    }
    if (type == "radio") {
        return checked ? " (*) " : " ( ) ";
    }
    if (type == "file") {
        return drawnField({});
    }
    const auto value = attribute(node, "value");
    return drawnField(type == "password" ? std::string(core::text::characterCount(value), '*') : value);
}

// A picture as it is drawn when nothing else names it: "[image wx.png]",
// the last part of its address before any query ("[image]" for none, or
// for a picture written into its address).
std::string pictureText(const GumboNode& node)
{
    std::string source = collapsed(attribute(node, "src"));
    if (core::text::toLowerAscii(source.substr(0, 5)) == "data:") {
        return "[image]";
    }
    source = source.substr(0, source.find_first_of("?#"));
    const auto slash = source.find_last_of('/');
    const std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    return name.empty() ? "[image]" : "[image " + name + "]";
}

// Whether the text is an option's or a text area's, drawn with its field.
bool isFieldText(const GumboNode& text)
{
    const GumboNode* parent = text.parent;
    return parent && isElement(*parent) &&
           (parent->v.element.tag == GUMBO_TAG_OPTION || parent->v.element.tag == GUMBO_TAG_TEXTAREA);
}

// A classic script element the engine runs: no type, or a JavaScript one
// (not a module, nor data or a template).
bool isJavaScript(const GumboNode& node)
{
    const auto type = core::text::toLowerAscii(collapsed(attribute(node, "type")));
    return type.empty() || type.find("javascript") != std::string::npos || type.find("ecmascript") != std::string::npos;
}

// The parser's options: no parse errors are kept (a broken page would
// otherwise keep a copy of the open elements for each of its errors).
GumboOptions parserOptions()
{
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    return options;
}

struct GumboTree {
    GumboOptions options;
    GumboOutput* output;
    ~GumboTree() { gumbo_destroy_output(&options, output); }
};

} // namespace

// Walks the parsed tree in document order with a stack of its own.
class HtmlDocumentBuilder {
public:
    HtmlDocumentBuilder(HtmlDocument& document, std::string_view address) : document_(document), address_(address) {}

    void build(const GumboNode& root)
    {
        struct Frame {
            const GumboNode* node;
            unsigned next;
        };
        std::vector<Frame> stack;
        if (enter(root)) {
            stack.push_back({&root, 0});
        }
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const GumboVector& children = frame.node->type == GUMBO_NODE_DOCUMENT ? frame.node->v.document.children
                                                                                  : frame.node->v.element.children;
            if (frame.next >= children.length) {
                leave(*frame.node);
                stack.pop_back();
                continue;
            }
            const auto* child = static_cast<const GumboNode*>(children.data[frame.next++]);
            if (enter(*child)) {
                stack.push_back({child, 0});
            }
        }
        flush();
    }

private:
    struct OpenControl {
        const GumboNode* node;
        int index;
        bool shown;          // some of its own text has been shown
        int wrapped = 0;     // the controls directly inside it
        std::string picture; // its first picture without words, drawn as "[image wx.png]"
    };
    struct OpenForm {
        const GumboNode* node;
        int index;
    };

    // Takes in the node; true when its children are to be walked.
    bool enter(const GumboNode& node)
    {
        if (node.type == GUMBO_NODE_DOCUMENT) {
            return true;
        }
        if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE || node.type == GUMBO_NODE_CDATA) {
            if (hidden_ == 0 && !isFieldText(node)) {
                addText(node.v.text.text);
            }
            return false;
        }
        if (!isElement(node)) {
            return false;
        }
        const GumboTag tag = node.v.element.tag;
        if (tag == GUMBO_TAG_TITLE && !titled_ && node.v.element.tag_namespace == GUMBO_NAMESPACE_HTML) {
            titled_ = true;
            document_.title_ = PageTitle::capped(collapsed(childText(node)));
        }
        if (tag == GUMBO_TAG_SCRIPT) {
            addScript(node);
        }
        // A form sends its hidden fields too.
        if (tag == GUMBO_TAG_FORM) {
            openForm(node);
        } else if (!forms_.empty()) {
            addField(node);
        }
        // What no one reads is walked for its title and scripts only.
        if (hidden_ > 0 || isUnread(tag) || hasAttribute(node, "hidden")) {
            ++hidden_;
            return true;
        }
        if (isBlock(tag)) {
            flush();
            blockKinds_.push_back(tag);
        }
        if (const auto kind = controlKind(node)) {
            PageControl control;
            control.kind = *kind;
            control.href = attribute(node, "href");
            control.onclick = attribute(node, "onclick");
            if (!forms_.empty() && isSubmitButton(node) && !hasAttribute(node, "disabled")) {
                control.form = forms_.back().index;
                control.field = {attribute(node, "name"), attribute(node, "value")};
            }
            document_.controls_.push_back(std::move(control));
            if (!controls_.empty()) {
                ++controls_.back().wrapped;
            }
            controls_.push_back({&node, static_cast<int>(document_.controls_.size()) - 1, false, 0, {}});
        }
        if (tag == GUMBO_TAG_INPUT) {
            addText(inputText(node));
        } else if (tag == GUMBO_TAG_SELECT) {
            addText(drawnSelect(node));
        } else if (tag == GUMBO_TAG_TEXTAREA) {
            addText(drawnField(childText(node)));
        } else if (tag == GUMBO_TAG_IMG && !controls_.empty()) {
            addText(attribute(node, "alt"));
            if (controls_.back().picture.empty()) {
                controls_.back().picture = pictureText(node);
            }
        }
        return true;
    }

    void leave(const GumboNode& node)
    {
        if (!isElement(node)) {
            return;
        }
        if (!forms_.empty() && forms_.back().node == &node) {
            forms_.pop_back();
        }
        if (hidden_ > 0) {
            --hidden_;
            return;
        }
        if (!controls_.empty() && controls_.back().node == &node) {
            closeControl();
        }
        if (isBlock(node.v.element.tag)) {
            flush();
            blockKinds_.pop_back();
        }
    }

    // The scripts of two onclick attributes, run as a press runs each:
    // the first, then the second; false when either answered false.
    static std::string bothScripts(const std::string& first, const std::string& second)
    {
        if (first.empty() || second.empty()) {
            return first.empty() ? second : first;
        }
        return "var first = (function (event) {\n" + first + "\n})(event);\nvar second = (function (event) {\n" +
               second + "\n})(event);\nreturn first === false || second === false ? false : second;";
    }

    std::optional<PageControl::Kind> controlKind(const GumboNode& node) const
    {
        const GumboTag tag = node.v.element.tag;
        if (tag == GUMBO_TAG_A && hasAttribute(node, "href")) {
            return PageControl::Kind::Link;
        }
        if (tag == GUMBO_TAG_BUTTON || isButtonInput(node) || hasAttribute(node, "onclick")) {
            return PageControl::Kind::Button;
        }
        return std::nullopt;
    }

    void closeControl()
    {
        const OpenControl open = controls_.back();
        controls_.pop_back();
        if (!open.shown && open.wrapped == 1) {
            mergeWrapped(open);
            return;
        }
        PageControl& control = document_.controls_[static_cast<std::size_t>(open.index)];
        control.text = collapsed(control.text);
        if (control.text.empty()) {
            control.text = collapsed(attribute(*open.node, "aria-label"));
        }
        if (control.text.empty()) {
            control.text = collapsed(attribute(*open.node, "title"));
        }
        if (control.text.empty()) {
            control.text = open.picture; // a link or button made of a picture alone
        }
        if (!open.shown) {
            // A control without text still shows, by the words it has.
            spans_.push_back({" " + control.text + " ", open.index});
        }
    }

    // A control whose only content is another control is that one control,
    // as a press on either is a press on both: the outer one takes the
    // inner one's text, address, form and script (run before its own).
    void mergeWrapped(const OpenControl& outer)
    {
        const auto at = static_cast<std::size_t>(outer.index);
        auto& controls = document_.controls_;
        PageControl inner = std::move(controls[at + 1]);
        controls.erase(controls.begin() + static_cast<std::ptrdiff_t>(at) + 1);
        PageControl& merged = controls[at];
        if (inner.kind == PageControl::Kind::Link) {
            merged.kind = PageControl::Kind::Link;
            merged.href = std::move(inner.href);
        }
        merged.onclick = bothScripts(inner.onclick, merged.onclick);
        if (inner.form >= 0) {
            merged.form = inner.form;
            merged.field = std::move(inner.field);
        }
        merged.text = std::move(inner.text);
        renumberAfterMerge(outer.index);
        if (!merged.text.empty()) {
            return; // shown already, as the inner one's
        }
        merged.text = collapsed(attribute(*outer.node, "aria-label"));
        if (merged.text.empty()) {
            merged.text = collapsed(attribute(*outer.node, "title"));
        }
        if (merged.text.empty()) {
            merged.text = outer.picture;
        }
        spans_.push_back({" " + merged.text + " ", outer.index});
    }

    // After the control at `index + 1` went into the one at `index`: its
    // runs of text are the merged one's, and those of the controls inside it
    // move one down. Only what was read inside the merged control, at the
    // end of the page read so far, can name them.
    void renumberAfterMerge(int index)
    {
        const auto renumber = [index](TextSpan& span) {
            if (span.control > index) {
                --span.control;
                return true;
            }
            return span.control == index;
        };
        for (auto span = spans_.rbegin(); span != spans_.rend() && (span->control < 0 || renumber(*span)); ++span) {
        }
        for (auto block = document_.blocks_.rbegin(); block != document_.blocks_.rend(); ++block) {
            bool inside = false;
            for (auto& span : block->spans) {
                inside = renumber(span) || inside;
            }
            if (!inside) {
                break;
            }
        }
    }

    void addText(const std::string& text)
    {
        if (text.empty()) {
            return;
        }
        const int control = controls_.empty() ? -1 : controls_.back().index;
        if (control >= 0) {
            document_.controls_[static_cast<std::size_t>(control)].text += text;
        }
        if (control >= 0 && text.find_first_not_of(" \t\n\r\f") != std::string::npos) {
            controls_.back().shown = true;
        }
        if (!spans_.empty() && spans_.back().control == control) {
            spans_.back().text += text;
        } else {
            spans_.push_back({text, control});
        }
    }

    void openForm(const GumboNode& node)
    {
        PageForm form;
        const auto action = attribute(node, "action");
        form.action = action.empty() ? std::string(address_) : resolveUrl(address_, action);
        form.post = core::text::toLowerAscii(collapsed(attribute(node, "method"))) == "post";
        document_.forms_.push_back(std::move(form));
        forms_.push_back({&node, static_cast<int>(document_.forms_.size()) - 1});
    }

    void addField(const GumboNode& node)
    {
        const auto name = attribute(node, "name");
        if (name.empty() || hasAttribute(node, "disabled")) {
            return;
        }
        auto& fields = document_.forms_[static_cast<std::size_t>(forms_.back().index)].fields;
        for (auto& value : fieldValues(node)) {
            fields.push_back({name, std::move(value)});
        }
    }

    void addScript(const GumboNode& node)
    {
        if (!isJavaScript(node)) {
            return;
        }
        if (!hasAttribute(node, "src")) {
            document_.scripts_.push_back({childText(node), {}});
            return;
        }
        document_.scripts_.push_back({{}, resolveUrl(address_, attribute(node, "src"))});
    }

    // Ends the block being read, if it holds any text.
    void flush()
    {
        TextBlock block;
        const GumboTag tag = blockKinds_.empty() ? GUMBO_TAG_BODY : blockKinds_.back();
        if (const int level = headingLevel(tag)) {
            block.kind = TextBlock::Kind::Heading;
            block.level = level;
        } else if (tag == GUMBO_TAG_LI) {
            block.kind = TextBlock::Kind::ListItem;
        }
        bool blank = false;
        for (const auto& span : spans_) {
            std::string text;
            for (char c : span.text) {
                if (isHtmlSpace(c)) {
                    blank = true;
                    continue;
                }
                if (blank && !text.empty()) {
                    text += ' ';
                } else if (blank && !block.spans.empty()) {
                    block.spans.back().text += ' '; // the blank ends the run before
                }
                blank = false;
                text += c;
            }
            if (text.empty()) {
                continue;
            }
            if (!block.spans.empty() && block.spans.back().control == span.control) {
                block.spans.back().text += text;
            } else {
                block.spans.push_back({std::move(text), span.control});
            }
        }
        spans_.clear();
        if (!block.spans.empty()) {
            document_.blocks_.push_back(std::move(block));
        }
    }

    HtmlDocument& document_;
    std::string_view address_;
    bool titled_ = false;
    int hidden_ = 0; // how deep the walk is in what no one reads
    std::vector<GumboTag> blockKinds_;
    std::vector<OpenControl> controls_;
    std::vector<OpenForm> forms_;
    std::vector<TextSpan> spans_;
};

HtmlDocument parseHtml(std::string_view html, std::string_view address)
{
    const std::string bounded = boundedNesting(html.substr(0, HtmlDocument::kMaxBytes), HtmlDocument::kMaxNesting);
    GumboTree tree{parserOptions(), nullptr};
    tree.output = gumbo_parse_with_options(&tree.options, bounded.data(), bounded.size());
    HtmlDocument document;
    HtmlDocumentBuilder(document, address).build(*tree.output->document);
    return document;
}

} // namespace web
