#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The system log: free-text lines on standard error. Secret values are
// redacted before a line is written anywhere: the whole values (blanks
// included) of fields named like the session token, the signature, identity
// and bank cards, keys, people's names, mobiles and addresses, redemption
// codes and payment data, and any value registered with addSecret(). Control
// characters are then written as escapes, so one call is one line.
class Log {
public:
    // The most of an answer that the log shows.
    static constexpr std::size_t kAnswerPrefix = 2048;

    static void line(std::string_view text);

    // The text with its secrets redacted (before its control characters are escaped).
    [[nodiscard]] static std::string redact(std::string_view text);

    // An answer as a log line shows it: its size in bytes and its first
    // kAnswerPrefix bytes, redacted before it is cut.
    [[nodiscard]] static std::string answerExcerpt(std::string_view answer);

    // A value that must never appear in the log (the current session token).
    static void addSecret(std::string value);
    static void removeSecret(const std::string& value);

    // Captures lines instead of (or besides) writing them; for tests.
    static void startCapture(bool alsoWrite = false);
    [[nodiscard]] static std::vector<std::string> captured();
    static void stopCapture();
    [[nodiscard]] static bool contains(std::string_view fragment);

    // Names of fields whose values are redacted.
    [[nodiscard]] static const std::vector<std::string>& secretFieldNames();

    // Hears every line as it is written (redacted), on the thread that
    // writes it, while the listener lives. Listeners may nest.
    class Listener {
    public:
        explicit Listener(std::function<void(const std::string& line)> hear);
        ~Listener();
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;

    private:
        int id_;
    };
};

} // namespace core
