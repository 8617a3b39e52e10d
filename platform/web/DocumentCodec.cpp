/*
 * Turns an HtmlDocument into bytes and back: encode writes the title and then four counted lists
 * through WireWriter (blocks with their spans, controls, scripts, forms with their fields), and
 * decode reads them in that same order with WireReader. Each count is checked against the bytes
 * left before any item is read, and every loop stops as soon as the reader fails. A decoded
 * document is returned only when every byte was used and each cross-list index is -1 or names an
 * existing entry.
 */
#include "platform/web/DocumentCodec.h"

#include "platform/web/WireReader.h"
#include "platform/web/WireWriter.h"

namespace web {

namespace {

// The least bytes each item of a list takes on the wire, so that a count
// too large for what is left fails before anything is reserved.
constexpr std::size_t kLeastBlock = 12;
constexpr std::size_t kLeastSpan = 8;
constexpr std::size_t kLeastControl = 29;
constexpr std::size_t kLeastScript = 8;
constexpr std::size_t kLeastForm = 9;
constexpr std::size_t kLeastField = 8;

// Fields go as name then value, for controls and forms alike, and readField must read them in the
// same order.
void writeField(WireWriter& out, const FormField& field)
{
    out.text(field.name);
    out.text(field.value);
}

FormField readField(WireReader& in)
{
    FormField field;
    field.name = in.text();
    field.value = in.text();
    return field;
}

// -1 means no entry, and any other index must be below size. With size 3, the indexes -1, 0, 1 and
// 2 pass while 3 and -2 fail. With size 0, only -1 passes.
bool inRange(int index, std::size_t size)
{
    return index >= -1 && (index < 0 || static_cast<std::size_t>(index) < size);
}

} // namespace

// The order of these writes is the wire format. decode reads each item in exactly this order, so a
// change to one needs the same change to the other.
std::string DocumentCodec::encode(const HtmlDocument& document)
{
    WireWriter out;
    out.text(document.title_);
    out.number(static_cast<std::uint32_t>(document.blocks_.size()));
    for (const auto& block : document.blocks_) {
        out.byte(static_cast<std::uint8_t>(block.kind));
        out.signedNumber(block.level);
        out.number(static_cast<std::uint32_t>(block.spans.size()));
        for (const auto& span : block.spans) {
            out.text(span.text);
            out.signedNumber(span.control);
        }
    }
    out.number(static_cast<std::uint32_t>(document.controls_.size()));
    for (const auto& control : document.controls_) {
        out.byte(static_cast<std::uint8_t>(control.kind));
        out.text(control.text);
        out.text(control.href);
        out.text(control.onclick);
        out.signedNumber(control.form);
        writeField(out, control.field);
    }
    out.number(static_cast<std::uint32_t>(document.scripts_.size()));
    for (const auto& script : document.scripts_) {
        out.text(script.text);
        out.text(script.src);
    }
    out.number(static_cast<std::uint32_t>(document.forms_.size()));
    for (const auto& form : document.forms_) {
        out.text(form.action);
        out.byte(form.post ? 1 : 0);
        out.number(static_cast<std::uint32_t>(form.fields.size()));
        for (const auto& field : form.fields) {
            writeField(out, field);
        }
    }
    return out.take();
}

std::optional<HtmlDocument> DocumentCodec::decode(std::string_view bytes)
{
    WireReader in(bytes);
    HtmlDocument document;
    document.title_ = in.text();
    // count is given the least bytes one block needs, so a count larger than the remaining bytes
    // could hold fails here rather than reserving memory.
    const std::size_t blocks = in.count(kLeastBlock);
    for (std::size_t i = 0; i < blocks && in.ok(); ++i) {
        TextBlock block;
        const auto kind = in.byte();
        // A kind byte past ListItem is read as Paragraph instead of failing the document.
        block.kind = kind <= static_cast<std::uint8_t>(TextBlock::Kind::ListItem) ? static_cast<TextBlock::Kind>(kind)
                                                                                  : TextBlock::Kind::Paragraph;
        block.level = in.signedNumber();
        const std::size_t spans = in.count(kLeastSpan);
        for (std::size_t k = 0; k < spans && in.ok(); ++k) {
            TextSpan span;
            span.text = in.text();
            span.control = in.signedNumber();
            block.spans.push_back(std::move(span));
        }
        document.blocks_.push_back(std::move(block));
    }
    const std::size_t controls = in.count(kLeastControl);
    for (std::size_t i = 0; i < controls && in.ok(); ++i) {
        PageControl control;
        // Any byte other than Button's is read as a Link.
        control.kind = in.byte() == static_cast<std::uint8_t>(PageControl::Kind::Button) ? PageControl::Kind::Button
                                                                                         : PageControl::Kind::Link;
        control.text = in.text();
        control.href = in.text();
        control.onclick = in.text();
        control.form = in.signedNumber();
        control.field = readField(in);
        document.controls_.push_back(std::move(control));
    }
    const std::size_t scripts = in.count(kLeastScript);
    for (std::size_t i = 0; i < scripts && in.ok(); ++i) {
        PageScript script;
        script.text = in.text();
        script.src = in.text();
        document.scripts_.push_back(std::move(script));
    }
    const std::size_t forms = in.count(kLeastForm);
    for (std::size_t i = 0; i < forms && in.ok(); ++i) {
        PageForm form;
        form.action = in.text();
        form.post = in.byte() != 0;
        const std::size_t fields = in.count(kLeastField);
        for (std::size_t k = 0; k < fields && in.ok(); ++k) {
            form.fields.push_back(readField(in));
        }
        document.forms_.push_back(std::move(form));
    }
    // A read failure anywhere, or bytes left over after the forms, makes the whole input no
    // document.
    if (!in.ok() || !in.atEnd()) {
        return std::nullopt;
    }
    // Indexes are checked only after every list is read, because on the wire the spans come before
    // the controls they point at, and the controls come before the forms.
    for (const auto& control : document.controls_) {
        if (!inRange(control.form, document.forms_.size())) {
            return std::nullopt;
        }
    }
    for (const auto& block : document.blocks_) {
        for (const auto& span : block.spans) {
            if (!inRange(span.control, document.controls_.size())) {
                return std::nullopt;
            }
        }
    }
    return document;
}

} // namespace web
