/*
 * Turns an HtmlDocument into bytes and back, and trims a document until its bytes fit. encode
 * writes the title, then blocks, controls, scripts and forms, each as a count followed by its
 * items. decode reads them in the same order and charges every item and nested item against one
 * shared budget of kMaxItems. It rejects leftover bytes and any index that points past the
 * controls or forms. fit tallies the items, cuts each list to a common share, and re-encodes,
 * shrinking further until the encoding is within kMaxBytes.
 */
#include "platform/web/shared/DocumentCodec.h"

#include "platform/core/Text.h"
#include "platform/web/shared/PageTitle.h"
#include "platform/web/shared/WireReader.h"
#include "platform/web/shared/WireWriter.h"

#include <algorithm>
#include <vector>

namespace web {

namespace {

// Each item of a document is written, and read, by one pair of functions
// here; the least bytes an item takes on the wire is what its writer makes
// of an empty one, so a count too large for what is left fails before
// anything is kept.

void writeField(WireWriter& out, const FormField& field)
{
    out.text(field.name);
    out.text(field.value);
}

void writeSpan(WireWriter& out, const TextSpan& span)
{
    out.text(span.text);
    out.signedNumber(span.control);
}

void writeBlock(WireWriter& out, const TextBlock& block)
{
    out.byte(static_cast<std::uint8_t>(block.kind));
    out.signedNumber(block.level);
    out.number(static_cast<std::uint32_t>(block.spans.size()));
    for (const auto& span : block.spans) {
        writeSpan(out, span);
    }
}

void writeControl(WireWriter& out, const PageControl& control)
{
    out.byte(static_cast<std::uint8_t>(control.kind));
    out.text(control.text);
    out.text(control.href);
    out.text(control.onclick);
    out.signedNumber(control.form);
    writeField(out, control.field);
}

void writeScript(WireWriter& out, const PageScript& script)
{
    out.text(script.text);
    out.text(script.src);
}

void writeForm(WireWriter& out, const PageForm& form)
{
    out.text(form.action);
    out.byte(form.post ? 1 : 0);
    out.number(static_cast<std::uint32_t>(form.fields.size()));
    for (const auto& field : form.fields) {
        writeField(out, field);
    }
}

template <typename Item>
std::size_t leastBytes(void (*write)(WireWriter&, const Item&))
{
    // A default item writes its shortest form, so its size is the floor that in.count uses to
    // reject a count the remaining bytes could not hold.
    WireWriter out;
    write(out, Item{});
    return out.size();
}

// A count of items, taken from what is left: fails the reader past it, or
// past what the bytes left can hold.
template <typename Item>
std::size_t countOf(WireReader& in, void (*write)(WireWriter&, const Item&), std::size_t& left)
{
    // After in.count has checked the count against the bytes left, the shared budget `left` is
    // charged. Blocks, spans, controls, scripts, forms and fields together thus never pass
    // kMaxItems.
    const std::size_t items = in.count(leastBytes(write));
    if (items > left) {
        // Returning zero makes the caller's loop run no times once the reader has failed.
        in.fail();
        return 0;
    }
    left -= items;
    return items;
}

FormField readField(WireReader& in)
{
    FormField field;
    field.name = in.text();
    field.value = in.text();
    return field;
}

TextBlock readBlock(WireReader& in, std::size_t& left)
{
    TextBlock block;
    const auto kind = in.byte();
    block.level = in.signedNumber();
    // ListItem is taken as the last kind, so any byte above it is not a kind at all.
    if (kind > static_cast<std::uint8_t>(TextBlock::Kind::ListItem)) {
        in.fail();
        return block;
    }
    block.kind = static_cast<TextBlock::Kind>(kind);
    const bool heading = block.kind == TextBlock::Kind::Heading;
    // Only headings carry a level, from 1 to 6; every other kind must say 0. For example, a
    // paragraph written with level 2 fails.
    if (heading ? block.level < 1 || block.level > 6 : block.level != 0) {
        in.fail();
        return block;
    }
    const std::size_t spans = countOf(in, &writeSpan, left);
    block.spans.reserve(spans);
    // The in.ok() test stops reading at the first failure instead of appending default spans for
    // the rest of the count.
    for (std::size_t k = 0; k < spans && in.ok(); ++k) {
        TextSpan span;
        span.text = in.text();
        span.control = in.signedNumber();
        block.spans.push_back(std::move(span));
    }
    return block;
}

PageControl readControl(WireReader& in)
{
    PageControl control;
    const auto kind = in.byte();
    if (kind > static_cast<std::uint8_t>(PageControl::Kind::Button)) {
        in.fail();
        return control;
    }
    control.kind = static_cast<PageControl::Kind>(kind);
    control.text = in.text();
    control.href = in.text();
    control.onclick = in.text();
    control.form = in.signedNumber();
    control.field = readField(in);
    return control;
}

PageForm readForm(WireReader& in, std::size_t& left)
{
    PageForm form;
    form.action = in.text();
    const auto post = in.byte();
    if (post > 1) {
        in.fail();
        return form;
    }
    form.post = post == 1;
    const std::size_t fields = countOf(in, &writeField, left);
    form.fields.reserve(fields);
    for (std::size_t k = 0; k < fields && in.ok(); ++k) {
        form.fields.push_back(readField(in));
    }
    return form;
}

bool inRange(int index, std::size_t size)
{
    // -1 means no form or control. With a size of 3, index 2 passes and 3 fails; -1 passes even
    // with a size of 0.
    return index >= -1 && (index < 0 || static_cast<std::size_t>(index) < size);
}

bool indexesHold(const HtmlDocument& document)
{
    for (const auto& control : document.controls()) {
        if (!inRange(control.form, document.forms().size())) {
            return false;
        }
    }
    for (const auto& block : document.blocks()) {
        for (const auto& span : block.spans) {
            if (!inRange(span.control, document.controls().size())) {
                return false;
            }
        }
    }
    return true;
}

// The first `share` of a list of items each with a list of its own (a
// block's spans, a form's fields), both counted.
template <typename Item, typename Part>
void cutNested(std::vector<Item>& items, std::vector<Part> Item::*parts, double share)
{
    // Each item counts once plus once for each of its parts, the same tally that fit makes.
    std::size_t total = 0;
    for (const auto& item : items) {
        total += 1 + (item.*parts).size();
    }
    // For example, at share 0.5 with two blocks of 3 spans each: total 8, keep 4. The first block
    // takes 1 and keeps its 3 spans, leaving 0, so the second block is dropped, 4 items in all.
    auto keep = static_cast<std::size_t>(share * static_cast<double>(total));
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (keep == 0) {
            items.resize(i);
            return;
        }
        --keep;
        auto& own = items[i].*parts;
        own.resize(std::min(own.size(), keep));
        keep -= own.size();
    }
}

// Cuts the block's runs of text longer than `longest` to their beginning,
// never inside a character; whether it cut any.
bool cutLongRuns(std::vector<TextBlock>& blocks, std::size_t longest)
{
    bool cutAny = false;
    for (auto& block : blocks) {
        for (auto& span : block.spans) {
            if (span.text.size() <= longest) {
                continue;
            }
            std::size_t end = longest;
            // Backs up over continuation bytes so the cut lands at the start of a character and
            // drops it whole. For example, "ab€" (5 bytes) cut to 4 backs up from byte 4 to byte 2
            // and leaves "ab".
            while (end > 0 && (static_cast<unsigned char>(span.text[end]) & 0xC0) == 0x80) {
                --end;
            }
            span.text.resize(end);
            cutAny = true;
        }
    }
    return cutAny;
}

template <typename Item>
void cutFlat(std::vector<Item>& items, double share, std::size_t most)
{
    // Keeps the least of the current size, the per-list cap and the share. For example, 10 scripts
    // at share 0.8 keep 8.
    items.resize(std::min({items.size(), most, static_cast<std::size_t>(share * static_cast<double>(items.size()))}));
}

} // namespace

void DocumentCodec::cut(HtmlDocument& document, double share)
{
    cutFlat(document.controls_, share, kMaxControls);
    cutFlat(document.scripts_, share, kMaxItems);
    cutNested(document.forms_, &PageForm::fields, share);
    cutNested(document.blocks_, &TextBlock::spans, share);
    // Cutting controls and forms can leave indexes past the end. Spans pointing at a removed
    // control are erased, and controls whose form is gone lose both the form and its field, so
    // indexesHold is true of the result.
    const auto controls = static_cast<int>(document.controls_.size());
    const auto forms = static_cast<int>(document.forms_.size());
    for (auto& block : document.blocks_) {
        std::erase_if(block.spans, [controls](const TextSpan& span) { return span.control >= controls; });
    }
    for (auto& control : document.controls_) {
        if (control.form >= forms) {
            control.form = -1;
            control.field = {};
        }
    }
}

std::string DocumentCodec::encode(const HtmlDocument& document)
{
    WireWriter out;
    out.text(document.title_);
    out.number(static_cast<std::uint32_t>(document.blocks_.size()));
    for (const auto& block : document.blocks_) {
        writeBlock(out, block);
    }
    out.number(static_cast<std::uint32_t>(document.controls_.size()));
    for (const auto& control : document.controls_) {
        writeControl(out, control);
    }
    out.number(static_cast<std::uint32_t>(document.scripts_.size()));
    for (const auto& script : document.scripts_) {
        writeScript(out, script);
    }
    out.number(static_cast<std::uint32_t>(document.forms_.size()));
    for (const auto& form : document.forms_) {
        writeForm(out, form);
    }
    return out.take();
}

std::optional<HtmlDocument> DocumentCodec::decode(std::string_view bytes)
{
    // Checked before reading, so an oversized input costs nothing to parse.
    if (bytes.size() > kMaxBytes) {
        return std::nullopt;
    }
    WireReader in(bytes);
    std::size_t left = kMaxItems;
    HtmlDocument document;
    // No character of a title takes more than three bytes for each of its units.
    document.title_ = in.text(PageTitle::kMaxUnits * 3);
    // The title's byte bound only caps its reading; its length in UTF-16 units is what must stay
    // within PageTitle::kMaxUnits.
    if (core::text::utf16Length(document.title_) > PageTitle::kMaxUnits) {
        return std::nullopt;
    }
    const std::size_t blocks = countOf(in, &writeBlock, left);
    document.blocks_.reserve(blocks);
    for (std::size_t i = 0; i < blocks && in.ok(); ++i) {
        document.blocks_.push_back(readBlock(in, left));
    }
    const std::size_t controls = countOf(in, &writeControl, left);
    // Controls have a cap of their own besides the shared budget, the same kMaxControls that cut
    // applies.
    if (controls > kMaxControls) {
        return std::nullopt;
    }
    document.controls_.reserve(controls);
    for (std::size_t i = 0; i < controls && in.ok(); ++i) {
        document.controls_.push_back(readControl(in));
    }
    const std::size_t scripts = countOf(in, &writeScript, left);
    document.scripts_.reserve(scripts);
    for (std::size_t i = 0; i < scripts && in.ok(); ++i) {
        PageScript script;
        script.text = in.text();
        script.src = in.text();
        document.scripts_.push_back(std::move(script));
    }
    const std::size_t forms = countOf(in, &writeForm, left);
    document.forms_.reserve(forms);
    for (std::size_t i = 0; i < forms && in.ok(); ++i) {
        document.forms_.push_back(readForm(in, left));
    }
    // A document is returned only when every read succeeded, no bytes remain, and every form and
    // control index is in range.
    if (!in.ok() || !in.atEnd() || !indexesHold(document)) {
        return std::nullopt;
    }
    return document;
}

void DocumentCodec::fit(HtmlDocument& document)
{
    std::size_t items = document.controls_.size() + document.scripts_.size();
    for (const auto& block : document.blocks_) {
        items += 1 + block.spans.size();
    }
    for (const auto& form : document.forms_) {
        items += 1 + form.fields.size();
    }
    // The first share brings the tally down to about kMaxItems; for example, a tally of twice the
    // budget gives 0.5.
    double share = items > kMaxItems ? static_cast<double>(kMaxItems) / static_cast<double>(items) : 1.0;
    for (;;) {
        cut(document, share);
        if (encode(document).size() <= kMaxBytes) {
            return;
        }
        // Long runs of text keep their beginning before whole items go: a
        // page of one long paragraph shows how it begins.
        share = cutLongRuns(document.blocks_, kLongestRun) ? 1.0 : 0.8;
    }
}

} // namespace web
