#include "platform/core/Log.h"

#include "platform/core/Text.h"

#include <algorithm>
#include <iostream>
#include <mutex>
#include <optional>
#include <utility>

namespace core {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::string> secrets;
    std::vector<std::string> captured;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners;
    int nextListener = 0;
    bool capturing = false;
    bool alsoWrite = true;
};

LogState& state()
{
    static LogState s;
    return s;
}

constexpr std::string_view kMask = "<redacted>";

bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isSecretName(std::string_view word)
{
    const auto& names = Log::secretFieldNames();
    return std::find(names.begin(), names.end(), word) != names.end();
}

// Where a quoted value that starts at `from` ends: at its closing quote (a
// quote escaped inside it does not end it), or at the text's end when the
// value is cut short.
std::size_t quotedValueEnd(std::string_view text, std::size_t from, std::string_view quote)
{
    std::size_t at = from;
    while (at < text.size()) {
        if (text.compare(at, quote.size(), quote) == 0 && (quote.size() == 1 || at == from || text[at - 1] != '\\')) {
            return at;
        }
        at += quote.size() == 1 && text[at] == '\\' ? 2 : 1;
    }
    return text.size();
}

// Where a value written without quotes ends: blanks belong to it; a field
// or line separator, a closing bracket or a quote ends it.
std::size_t plainValueEnd(std::string_view text, std::size_t from)
{
    constexpr std::string_view kEnds = ";&,\n\r}])\"'";
    std::size_t end = text.find_first_of(kEnds, from);
    if (end == std::string_view::npos) {
        end = text.size();
    }
    while (end > from && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return end;
}

// The value that follows a secret field's name at `nameEnd`: after a
// closing quote (plain or escaped) and blanks, a separator ('=' or ':') and
// blanks, up to the value's end. Gives nothing when no value follows, when
// it is empty or a nested list or object (its own fields are redacted by
// name), or when it is redacted already.
std::optional<std::pair<std::size_t, std::size_t>> secretValueAfter(std::string_view text, std::size_t nameEnd)
{
    std::size_t at = nameEnd;
    while (at < text.size() && (text[at] == '"' || text[at] == '\'' || text[at] == '\\' || text[at] == ' '))
        ++at;
    if (at >= text.size() || (text[at] != '=' && text[at] != ':')) {
        return std::nullopt;
    }
    ++at;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    if (at >= text.size() || text[at] == '{' || text[at] == '[' || text[at] == '(') {
        return std::nullopt;
    }
    std::string_view quote;
    if (text.compare(at, 2, "\\\"") == 0) {
        quote = "\\\"";
    } else if (text[at] == '"' || text[at] == '\'') {
        quote = text.substr(at, 1);
    }
    const std::size_t begin = at + quote.size();
    const std::size_t end = quote.empty() ? plainValueEnd(text, begin) : quotedValueEnd(text, begin, quote);
    if (end == begin || text.substr(begin, end - begin) == kMask) {
        return std::nullopt;
    }
    return std::make_pair(begin, end);
}

// Every value of a secret field, in one pass over the text.
std::string redactFields(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!isNameChar(text[at])) {
            ++at;
            continue;
        }
        std::size_t wordEnd = at;
        while (wordEnd < text.size() && isNameChar(text[wordEnd]))
            ++wordEnd;
        const auto value = isSecretName(text.substr(at, wordEnd - at)) ? secretValueAfter(text, wordEnd) : std::nullopt;
        if (!value) {
            at = wordEnd;
            continue;
        }
        out.append(text, copied, value->first - copied);
        out += kMask;
        copied = value->second;
        at = value->second;
    }
    out.append(text, copied, std::string_view::npos);
    return out;
}

std::string replaceAll(std::string_view text, std::string_view secret)
{
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t at = 0;
    while ((at = text.find(secret, copied)) != std::string_view::npos) {
        out.append(text, copied, at - copied);
        out += kMask;
        copied = at + secret.size();
    }
    out.append(text, copied, std::string_view::npos);
    return out;
}

} // namespace

const std::vector<std::string>& Log::secretFieldNames()
{
    static const std::vector<std::string> names = {
        // The session, signatures and keys.
        "Token",
        "token",
        "userZQToken",
        "Signature",
        "sign",
        "private_key",
        "privateKey",
        "key",
        "wbtoken",
        "accessToken",
        "access_token",
        // Identity and bank cards: of the insured, the applicant, the car's owner and an agent.
        "IDCard",
        "IdCard",
        "IDCardNo",
        "CardNo",
        "BankCard",
        "BankCardNo",
        "InsurancerIdCard",
        "ApplicantIdCard",
        "CarOwnerIdCard",
        "Identification",
        // People's names, mobiles and addresses.
        "TrueName",
        "MemberName",
        "Receiver",
        "InsurancerName",
        "ApplicantName",
        "CarOwnerName",
        "Mobile",
        "mobile",
        "InsurancerMobile",
        "ApplicantMobile",
        "CarOwnerMobile",
        "Addr",
        "Address",
        // Redemption codes and what a payment is started with.
        "ExchangeCode",
        "CorePayData",
    };
    return names;
}

std::string Log::redact(std::string_view line)
{
    std::vector<std::string> secrets;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        secrets = s.secrets;
    }
    std::string text(line);
    for (const auto& secret : secrets) {
        if (secret.size() >= 4 && text.find(secret) != std::string::npos) {
            text = replaceAll(text, secret);
        }
    }
    return redactFields(text);
}

std::string Log::answerExcerpt(std::string_view answer)
{
    return "(" + std::to_string(answer.size()) + " bytes) " + text::shortened(redact(answer), kAnswerPrefix);
}

void Log::line(std::string_view text)
{
    const std::string redacted = text::escapeControls(redact(text), false);
    auto& s = state();
    std::vector<std::function<void(const std::string&)>> listeners;
    {
        std::lock_guard lock(s.mutex);
        for (const auto& [id, hear] : s.listeners) {
            listeners.push_back(hear);
        }
        if (s.capturing) {
            s.captured.push_back(redacted);
        }
        if (!s.capturing || s.alsoWrite) {
            std::cerr << redacted << '\n';
        }
    }
    // Outside the lock, so that a listener may call the log again.
    for (const auto& hear : listeners) {
        hear(redacted);
    }
}

Log::Listener::Listener(std::function<void(const std::string& line)> hear)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    id_ = ++s.nextListener;
    s.listeners.emplace_back(id_, std::move(hear));
}

Log::Listener::~Listener()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [this](const auto& entry) { return entry.first == id_; });
}

void Log::addSecret(std::string value)
{
    if (value.empty()) {
        return;
    }
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (std::find(s.secrets.begin(), s.secrets.end(), value) == s.secrets.end()) {
        s.secrets.push_back(std::move(value));
    }
}

void Log::removeSecret(const std::string& value)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase(s.secrets, value);
}

void Log::startCapture(bool alsoWrite)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.capturing = true;
    s.alsoWrite = alsoWrite;
    s.captured.clear();
}

std::vector<std::string> Log::captured()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.captured;
}

void Log::stopCapture()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.capturing = false;
    s.alsoWrite = true;
    s.captured.clear();
}

bool Log::contains(std::string_view fragment)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return std::any_of(s.captured.begin(), s.captured.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

} // namespace core
