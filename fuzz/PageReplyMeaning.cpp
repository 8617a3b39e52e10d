/*
 * Checks, apart from the app's readers, whether a page process's result, call or document means
 * what its fields say, and whether the reader's output agrees. kindOfValue sorts a value's bytes
 * by tag and size; meansAValue, meansAResult and meansACall build on it to decide whether a
 * message should be read at all. readAs and namesOneOf then compare what was read against the
 * bytes and the list sizes. result and call first require the reader to have read exactly when the
 * message means a reply, then compare field by field.
 */
#include "fuzz/PageReplyMeaning.h"

#include "platform/core/Text.h"
#include "platform/web/shared/DocumentCodec.h"
#include "platform/web/shared/PageTitle.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace fuzz {

namespace {

using Kind = core::Value::Kind;

// The kind a value's bytes say they are, told from their tag and size
// alone; nothing for bytes that are no value a page may send. A list or a
// dictionary ('j') is read as unset.
std::optional<Kind> kindOfValue(std::string_view bytes)
{
    // Tested before the other tags: any bytes led by 'j' are unset, whatever follows, so "j" alone
    // is a value too.
    if (bytes == "u" || (!bytes.empty() && bytes.front() == 'j')) {
        return Kind::Unset;
    }
    if (bytes == "n") {
        return Kind::Null;
    }
    if (bytes == "b0" || bytes == "b1") {
        return Kind::Boolean;
    }
    // Any bytes led by 't' are a text, so "t" alone is the empty text; only meansAValue bounds its
    // size.
    if (!bytes.empty() && bytes.front() == 't') {
        return Kind::Text;
    }
    // A number is its tag and its eight bytes.
    if (bytes.size() == 9 && bytes.front() == 'i') {
        return Kind::Integer;
    }
    if (bytes.size() == 9 && bytes.front() == 'r') {
        return Kind::Real;
    }
    // Everything else is no value, including empty bytes, "b2", or an 'i' with seven bytes after
    // it.
    return std::nullopt;
}

// Whether the value read is what its bytes say: of their kind, and a text the very bytes after its tag.
bool readAs(const core::Value& value, std::string_view bytes)
{
    const auto kind = kindOfValue(bytes);
    // Only a text's content is compared; other kinds match by kind alone, so "b0" and "b1" both
    // accept any Boolean.
    return kind && value.kind() == *kind && (!value.isText() || value.text() == bytes.substr(1));
}

// Whether `index` names an item of a list of `size`, or none (-1).
bool namesOneOf(int index, std::size_t size)
{
    // For example, -1 passes even for an empty list, while 0 fails for an empty list.
    return index == -1 || (index >= 0 && static_cast<std::size_t>(index) < size);
}

bool meansAValue(std::string_view bytes)
{
    const auto kind = kindOfValue(bytes);
    // The subtraction cannot wrap, because a Text kind implies a leading 't'; the bound counts the
    // bytes after that tag.
    return kind && (*kind != Kind::Text || bytes.size() - 1 <= web::PageReplyBounds::kMaxResultValueBytes);
}

bool meansAResult(const web::PageMessage& message)
{
    if (message.fields.size() != 2) {
        return false;
    }
    const std::string& outcome = message.fields[0];
    // An exception text may be any bytes within kMaxExceptionBytes, even empty; only a value
    // outcome has its kind checked.
    if (outcome == web::PageMessage::kException) {
        return message.fields[1].size() <= web::PageReplyBounds::kMaxExceptionBytes;
    }
    return outcome == web::PageMessage::kValue && meansAValue(message.fields[1]);
}

bool meansACall(const web::PageMessage& message)
{
    const auto& fields = message.fields;
    // The space and the name come before the arguments, so at most 2 + kMaxCallArguments fields
    // pass; the subtraction runs only after the size test.
    if (fields.size() < 2 || fields.size() - 2 > web::PageReplyBounds::kMaxCallArguments) {
        return false;
    }
    const bool space = fields[0] == web::PageMessage::kHostSpace || fields[0] == web::PageMessage::kAppSpace;
    if (!space || fields[1].empty() || fields[1].size() > web::PageReplyBounds::kMaxNameBytes) {
        return false;
    }
    for (std::size_t i = 2; i < fields.size(); ++i) {
        const auto kind = kindOfValue(fields[i]);
        // An argument is a text, null or unset; a list is none.
        if (!kind || (*kind != Kind::Text && *kind != Kind::Null && fields[i] != "u")) {
            return false;
        }
    }
    return true;
}

} // namespace

bool PageReplyMeaning::result(const web::PageMessage& message, const std::optional<web::ResultReply>& read)
{
    // Reading what means nothing fails, and so does refusing what means a reply; when both say no,
    // there is nothing more to compare.
    if (read.has_value() != meansAResult(message)) {
        return false;
    }
    if (!read) {
        return true;
    }
    if (read->request != message.request) {
        return false;
    }
    if (message.fields[0] == web::PageMessage::kException) {
        // Here fields holds exactly two entries, since a read result passed meansAResult above.
        return read->exception == message.fields[1] && read->value.isUnset();
    }
    return !read->exception && readAs(read->value, message.fields[1]);
}

bool PageReplyMeaning::call(const web::PageMessage& message, const std::optional<web::CallReply>& read)
{
    if (read.has_value() != meansACall(message)) {
        return false;
    }
    if (!read) {
        return true;
    }
    // Arguments are compared by position: read->args[i] against fields[i + 2].
    if (read->request != message.request || read->space != message.fields[0] || read->name != message.fields[1] ||
        read->args.size() != message.fields.size() - 2) {
        return false;
    }
    for (std::size_t i = 0; i < read->args.size(); ++i) {
        if (!readAs(read->args[i], message.fields[i + 2])) {
            return false;
        }
    }
    return true;
}

bool PageReplyMeaning::document(const web::HtmlDocument& document)
{
    using Block = web::TextBlock::Kind;
    using Control = web::PageControl::Kind;
    // Controls and scripts count one item each; each block adds itself and its spans, and each
    // form adds itself and its fields. For example, 1 control, no scripts, one block of 2 spans
    // and one form of 3 fields make 1 + 3 + 4 = 8 items.
    std::size_t items = document.controls().size() + document.scripts().size();
    if (document.controls().size() > web::DocumentCodec::kMaxControls ||
        core::text::utf16Length(document.title()) > web::PageTitle::kMaxUnits) {
        return false;
    }
    for (const auto& block : document.blocks()) {
        const bool heading = block.kind == Block::Heading;
        const bool known = heading || block.kind == Block::Paragraph || block.kind == Block::ListItem;
        // Headings need a level from 1 to 6; paragraphs and list items need level 0.
        if (!known || (heading ? block.level < 1 || block.level > 6 : block.level != 0)) {
            return false;
        }
        items += 1 + block.spans.size();
        for (const auto& span : block.spans) {
            if (!namesOneOf(span.control, document.controls().size())) {
                return false;
            }
        }
    }
    for (const auto& control : document.controls()) {
        const bool known = control.kind == Control::Link || control.kind == Control::Button;
        if (!known || !namesOneOf(control.form, document.forms().size())) {
            return false;
        }
    }
    for (const auto& form : document.forms()) {
        items += 1 + form.fields.size();
    }
    return items <= web::DocumentCodec::kMaxItems;
}

} // namespace fuzz
