#include "platform/core/Log.h"

#include <algorithm>
#include <iostream>
#include <mutex>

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

// Redacts the value that follows "Name" and a separator (" = ", "=", ":",
// "\":\"") up to the end of the value (a quote, ';', '&', ',', a line end).
void redactField(std::string& text, const std::string& name)
{
    std::size_t from = 0;
    while ((from = text.find(name, from)) != std::string::npos) {
        const std::size_t nameEnd = from + name.size();
        const bool startsWord = from == 0 || !isNameChar(text[from - 1]);
        const bool endsWord = nameEnd >= text.size() || !isNameChar(text[nameEnd]);
        from = nameEnd;
        if (!startsWord || !endsWord) {
            continue;
        }
        std::size_t i = nameEnd;
        while (i < text.size() && (text[i] == '"' || text[i] == ' ' || text[i] == '\'')) ++i;
        if (i >= text.size() || (text[i] != '=' && text[i] != ':')) {
            continue;
        }
        ++i;
        while (i < text.size() && (text[i] == ' ' || text[i] == '"' || text[i] == '\'')) ++i;
        std::size_t end = i;
        while (end < text.size() && text[end] != '"' && text[end] != '\'' && text[end] != ';' && text[end] != '&'
               && text[end] != ',' && text[end] != '\n' && text[end] != '}' && text[end] != ' ') {
            ++end;
        }
        if (end == i || text.compare(i, end - i, kMask) == 0) {
            continue;
        }
        text.replace(i, end - i, kMask);
        from = i + kMask.size();
    }
}

} // namespace

const std::vector<std::string>& Log::secretFieldNames()
{
    static const std::vector<std::string> names = {
        "Token", "token", "userZQToken", "Signature", "sign", "IDCard", "IdCard", "IDCardNo", "CardNo", "BankCard",
        "BankCardNo", "private_key", "privateKey", "key", "wbtoken", "accessToken", "access_token",
        // Identity-card numbers of the insured, the applicant, the car's owner and an agent.
        "InsurancerIdCard", "ApplicantIdCard", "CarOwnerIdCard", "Identification",
    };
    return names;
}

std::string Log::redact(std::string_view line)
{
    std::string text(line);
    std::vector<std::string> secrets;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        secrets = s.secrets;
    }
    for (const auto& secret : secrets) {
        if (secret.size() < 4) {
            continue;
        }
        std::size_t at = 0;
        while ((at = text.find(secret, at)) != std::string::npos) {
            text.replace(at, secret.size(), kMask);
            at += kMask.size();
        }
    }
    for (const auto& name : secretFieldNames()) {
        redactField(text, name);
    }
    return text;
}

void Log::line(std::string_view text)
{
    const std::string redacted = redact(text);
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
