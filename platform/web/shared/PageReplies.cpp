/*
 * Turns typed replies into page messages and reads them back, refusing any whose shape or size is
 * off. Each read() checks the kind and field count first, then the limits of PageReplyBounds.
 * Values are decoded through ValueCodec and documents through DocumentCodec. largestFrame() gives
 * the frame size per kind that a PageMessageReader can be bounded by. Unlisted kinds get 0, so the
 * reader fails on them.
 */
#include "platform/web/shared/PageReplies.h"

#include "platform/web/shared/DocumentCodec.h"
#include "platform/web/shared/ValueCodec.h"

namespace web {

namespace {

// Arguments may only be text, null or unset; any other value rejects the whole call.
bool isArgument(const core::Value& value) { return value.isText() || value.isNull() || value.isUnset(); }

} // namespace

std::size_t PageReplyBounds::largestFrame(PageMessage::Kind kind)
{
    switch (kind) {
    // A Ready frame's size less its 4-byte length prefix, which the reader's bound leaves out:
    // with no fields that is 9.
    case PageMessage::Kind::Ready: return ReadyReply{}.message().frame().size() - 4;
    case PageMessage::Kind::Result: return kMaxResultBytes;
    case PageMessage::Kind::Document: return kMaxDocumentBytes;
    case PageMessage::Kind::NativeCall: return kMaxCallBytes;
    default: return 0;
    }
}

std::optional<ReadyReply> ReadyReply::read(const PageMessage& message)
{
    // Ready must carry request 0 and no fields, exactly what ReadyReply writes.
    if (message.kind != PageMessage::Kind::Ready || message.request != 0 || !message.fields.empty()) {
        return std::nullopt;
    }
    return ReadyReply{};
}

PageMessage ResultReply::message() const
{
    if (exception) {
        return {PageMessage::Kind::Result, {PageMessage::kException, *exception}, request};
    }
    return {PageMessage::Kind::Result, {PageMessage::kValue, ValueCodec::encode(value)}, request};
}

std::optional<ResultReply> ResultReply::read(const PageMessage& message)
{
    if (message.kind != PageMessage::Kind::Result || message.fields.size() != 2) {
        return std::nullopt;
    }
    ResultReply result;
    result.request = message.request;
    const std::string& outcome = message.fields[0];
    // An exception's text is kept as sent, only bounded in length.
    if (outcome == PageMessage::kException) {
        if (message.fields[1].size() > PageReplyBounds::kMaxExceptionBytes) {
            return std::nullopt;
        }
        result.exception = message.fields[1];
        return result;
    }
    // A list value is accepted but dropped: the reply comes back with its value left as
    // constructed.
    if (outcome == PageMessage::kValue && ValueCodec::isList(message.fields[1])) {
        return result; // nothing the app uses
    }
    // An outcome that is neither value nor exception reads as no value, which rejects the message.
    auto value = outcome == PageMessage::kValue ? ValueCodec::read(message.fields[1]) : std::nullopt;
    if (!value || (value->isText() && value->text().size() > PageReplyBounds::kMaxResultValueBytes)) {
        return std::nullopt;
    }
    result.value = std::move(*value);
    return result;
}

PageMessage DocumentReply::message() const
{
    return {PageMessage::Kind::Document, {DocumentCodec::encode(document)}, request};
}

std::optional<DocumentReply> DocumentReply::read(const PageMessage& message)
{
    if (message.kind != PageMessage::Kind::Document || message.fields.size() != 1) {
        return std::nullopt;
    }
    auto document = DocumentCodec::decode(message.fields[0]);
    if (!document) {
        return std::nullopt;
    }
    return DocumentReply{message.request, std::move(*document)};
}

PageMessage CallReply::message() const
{
    PageMessage call{PageMessage::Kind::NativeCall, {space, name}, request};
    for (const auto& arg : args) {
        call.fields.push_back(ValueCodec::encode(arg));
    }
    return call;
}

std::optional<CallReply> CallReply::read(const PageMessage& message)
{
    const auto& fields = message.fields;
    // The count is checked to be at least 2 before the subtraction, so it cannot wrap.
    if (message.kind != PageMessage::Kind::NativeCall || fields.size() < 2 ||
        fields.size() - 2 > PageReplyBounds::kMaxCallArguments) {
        return std::nullopt;
    }
    if ((fields[0] != PageMessage::kHostSpace && fields[0] != PageMessage::kAppSpace) || fields[1].empty() ||
        fields[1].size() > PageReplyBounds::kMaxNameBytes) {
        return std::nullopt;
    }
    // The name is non-empty and bounded; the arguments are decoded in order, and one bad argument
    // rejects the whole call.
    CallReply call{message.request, fields[0], fields[1], {}};
    for (std::size_t i = 2; i < fields.size(); ++i) {
        auto arg = ValueCodec::read(fields[i]);
        if (!arg || !isArgument(*arg)) {
            return std::nullopt;
        }
        call.args.push_back(std::move(*arg));
    }
    return call;
}

} // namespace web
