/*
 * Turns one line, typed at the prompt or read from a script, into a Command or an error message.
 * parse checks the line is UTF-8, trims it, skips blanks and "#" comments, and finds its first
 * word in kVerbs. readArguments then hands the rest to a reader chosen by the verb's Shape. Each
 * reader fills only the Command fields its kind uses, or fails with the verb's usage line
 * attached. help prints the same table, so the table's order is the help's order. No state is kept
 * between calls.
 */
#include "app/CommandParser.h"

#include "app/TerminalText.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// How the words after the verb are read.
enum class Shape {
    // Nothing refuses any word after the verb; the other shapes each have their own reader below,
    // picked in readArguments.
    Nothing,
    Target,
    Text,
    Field,
    Tab,
    Choice,
    Seconds,
    Share,
    Push,
    Url,
    Wheel,
    Drag,
    Call,
    Location,
};

// One row of the verb table: the word typed, the kind it makes, how its words are read, and the
// usage line that help lists and every failure of the verb repeats.
struct Verb {
    const char* name;
    CommandKind kind;
    Shape shape;
    const char* usage;
    // Shape::Choice: the words it takes, kept as the target.
    std::array<std::string_view, 4> choices{};
};

// Searched in order for an exact, case-sensitive match of the first word. A new row appears in
// help at its place here, and its Shape must have a case in readArguments.
constexpr std::array kVerbs{
    Verb{"tap", CommandKind::Tap, Shape::Target,
         "tap <number|text>    taps a view, or presses a web page's link or button, by its number in the picture or "
         "its text"},
    Verb{"type", CommandKind::Type, Shape::Text, "type <text>          types into the field being edited"},
    Verb{"field", CommandKind::Field, Shape::Field, "field <number|text> <text>  empties a field and types the text"},
    Verb{"return", CommandKind::Return, Shape::Nothing, "return               presses the keyboard's return key"},
    Verb{"back", CommandKind::Back, Shape::Nothing, "back                 taps the navigation bar's back item"},
    Verb{"tab", CommandKind::Tab, Shape::Tab, "tab <1-3>            selects a tab"},
    Verb{"alert", CommandKind::Alert, Shape::Text, "alert <button>       answers the open alert"},
    Verb{"pull", CommandKind::Pull, Shape::Nothing, "pull                 pulls the list down to refresh it"},
    Verb{"more", CommandKind::More, Shape::Nothing, "more                 pulls the list up to load more"},
    Verb{"swipe", CommandKind::Swipe, Shape::Choice,
         "swipe <left|right|up|down>  moves the front-most view that scrolls that way by a page",
         {"left", "right", "up", "down"}},
    Verb{"wheel", CommandKind::Wheel, Shape::Wheel,
         "wheel <wheel> <row|title>  turns a wheel of the picker shown (both from 1, left and top first) to a row"},
    Verb{"date", CommandKind::Date, Shape::Text,
         "date <date>          turns the date picker shown to 2026-03-15, 2026-03-15 08:30 or 08:30, as it shows dates"},
    Verb{"delete", CommandKind::Delete, Shape::Target,
         "delete <number|text>  swipes the row (by its number or a text in it) and confirms the deletion"},
    Verb{"drag", CommandKind::Drag, Shape::Drag,
         "drag <number|text> <dx> <dy>  a finger drags the view by dx right and dy down (points)"},
    Verb{"link", CommandKind::Link, Shape::Text,
         "link <text|address>  follows the web page's link of that text, or an address"},
    Verb{"page", CommandKind::Page, Shape::Call,
         "page <script>        runs the script in the web page shown and says its answer: page document.title"},
    Verb{"photo", CommandKind::Photo, Shape::Text,
         "photo <file>|cancel  picks the photo of a JPEG or PNG file in the picker shown, or cancels it"},
    Verb{"camera", CommandKind::Camera, Shape::Choice,
         "camera <allow|refuse>  answers the camera question, or sets the camera permission", {"allow", "refuse"}},
    Verb{"sms", CommandKind::Sms, Shape::Choice, "sms <send|cancel|fail>  the text-message composer's result",
         {"send", "cancel", "fail"}},
    Verb{"location", CommandKind::Locate, Shape::Location,
         "location <latitude> <longitude> [city]|none  the phone's fix for the app's waiting request, and the "
         "geocoder's city there"},
    Verb{"wait", CommandKind::Wait, Shape::Seconds, "wait <seconds>       lets time pass while answers arrive"},
    Verb{"pay", CommandKind::Pay, Shape::Choice, "pay <success|fail|cancel>  answers the waiting payment",
         {"success", "fail", "cancel"}},
    Verb{"share", CommandKind::Share, Shape::Share,
         "share <success|fail|cancel> [wechat|weibo|qq]  answers the waiting share"},
    Verb{"push", CommandKind::Push, Shape::Push,
         "push <json>|token|token-error|bind|unbind  a push payload, the device token (or none), the channel's answer"},
    Verb{"open", CommandKind::Open, Shape::Url, "open <url> [source app]  hands the app a call-back URL"},
    Verb{"login", CommandKind::Login, Shape::Nothing,
         "login                a shortcut: opens the login screen over the tab (the \"我的\" tab asks for it itself)"},
    Verb{"show", CommandKind::Show, Shape::Nothing, "show                 draws the window again"},
    Verb{"help", CommandKind::Help, Shape::Nothing, "help                 lists the commands"},
    Verb{"quit", CommandKind::Quit, Shape::Nothing, "quit                 ends the session"},
};

// The "600" and "2000" in readSeconds's and readDrag's messages repeat these limits, so a change
// here needs the messages changed too.
constexpr double kLongestWaitSeconds = 600;
// The farthest a finger drags, each way, in points.
constexpr double kLongestDrag = 2000;
// The most of a word that an error message repeats, in bytes.
constexpr std::size_t kLongestEcho = 40;

// Blank input gives an empty view, which every reader treats as "no arguments given".
std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The first word (or a double-quoted run) and what follows it.
struct Split {
    // Quotes removed; empty when the text was blank or was just "".
    std::string word;
    std::string_view rest;
    // Set when an opening quote has no partner; word then holds everything after that quote and
    // rest is empty.
    bool unclosedQuote = false;
};

// Example: `"two words"  tail` gives word `two words` and rest `tail`; `a  b c` gives word `a` and
// rest `b c`.
Split splitWord(std::string_view text)
{
    text = trim(text);
    if (text.starts_with('"')) {
        // The search starts at 1 so that the opening quote is not taken as its own close.
        const auto close = text.find('"', 1);
        if (close == std::string_view::npos) {
            return {std::string(text.substr(1)), {}, true};
        }
        return {std::string(text.substr(1, close - 1)), trim(text.substr(close + 1)), false};
    }
    const auto space = text.find_first_of(" \t");
    if (space == std::string_view::npos) {
        return {std::string(text), {}, false};
    }
    return {std::string(text.substr(0, space)), trim(text.substr(space)), false};
}

// The whole text, without one pair of surrounding double quotes.
std::string unquoted(std::string_view text)
{
    // Needs two characters so a lone `"` stays as it is. Inner quotes survive: `"a"b"` becomes
    // `a"b`.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return std::string(text.substr(1, text.size() - 2));
    }
    return std::string(text);
}

// from_chars takes no leading "+" or blanks, so "+3" and " 3" fail. "3a" fails on stop != end, and
// a value past int's range fails on error. Zero is refused because 0 in Command::number means "by
// target".
std::optional<int> positiveNumber(std::string_view word)
{
    int value = 0;
    const auto* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc() || stop != end || value <= 0) {
        return std::nullopt;
    }
    return value;
}

// A finite number written whole ("-1.5"), or nothing.
std::optional<double> finiteNumber(std::string_view word)
{
    double value = 0;
    const auto* end = word.data() + word.size();
    // from_chars also reads "inf", "nan" and exponents such as "1e3"; isfinite then drops the
    // first two.
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The last word of the text, taken off it.
std::string_view takeLastWord(std::string_view& text)
{
    // Example: "Save all 10 -5" returns "-5" and leaves "Save all 10". With no blank, the whole
    // text is returned and the text becomes empty.
    const auto space = text.find_last_of(" \t");
    const std::string_view word = space == std::string_view::npos ? text : text.substr(space + 1);
    text = space == std::string_view::npos ? std::string_view() : trim(text.substr(0, space));
    return word;
}

bool isResult(std::string_view word) { return word == "success" || word == "fail" || word == "cancel"; }

bool isShareClient(std::string_view word) { return word == "wechat" || word == "weibo" || word == "qq"; }

// Example: "tab needs a number from 1 to 3 (usage: tab <1-3> ...)". The result has no command,
// which marks the line as failed.
CommandParser::Result failure(const Verb& verb, const std::string& why)
{
    return {std::nullopt, why + " (usage: " + verb.usage + ")"};
}

// A view by number, or by text when quoted or not a number.
CommandParser::Result readTarget(const Verb& verb, Command command, const std::string& target, bool quoted)
{
    // Blanks alone show no text a person could point at.
    if (terminal_text::unpadded(target).empty()) {
        return failure(verb, std::string(verb.name) + " needs a view's number or text");
    }
    // A quoted number such as "12" is looked up as the text 12, not as view 12. Zero and negative
    // numbers also fall to text.
    if (const auto number = positiveNumber(target); number && !quoted) {
        command.number = *number;
    } else {
        command.target = target;
    }
    return {command, {}};
}

CommandParser::Result readField(const Verb& verb, Command command, std::string_view rest)
{
    // Only the field is split off; everything after it is the text to type.
    const Split split = splitWord(rest);
    if (split.unclosedQuote) {
        return failure(verb, "the field's text has no closing quote");
    }
    // An empty word (say `field "" x`) or a field with nothing after it is refused here. Without
    // this check, readTarget would report a missing view instead.
    if (split.word.empty() || split.rest.empty()) {
        return failure(verb, "field needs a field and the text to type");
    }
    // The text's own pair of quotes is dropped, so `field 3 "hi there"` types hi there.
    command.text = unquoted(split.rest);
    return readTarget(verb, command, split.word, rest.starts_with('"'));
}

// "left, right, up or down"
std::string choiceList(const Verb& verb)
{
    // For swipe this gives "left, right, up or down"; it stops at the first empty slot of the
    // four.
    std::string list;
    for (std::size_t i = 0; i < verb.choices.size() && !verb.choices[i].empty(); ++i) {
        // A choice is last when the next slot is empty or the array ends, which decides between ",
        // " and " or ".
        const bool last = i + 1 == verb.choices.size() || verb.choices[i + 1].empty();
        list += (i == 0 ? "" : last ? " or " : ", ") + std::string(verb.choices[i]);
    }
    return list;
}

// One word out of the verb's few, kept as the target.
CommandParser::Result readChoice(const Verb& verb, Command command, std::string_view rest)
{
    // The empty check is needed: unused slots are empty views, and std::find would match them
    // against an empty rest.
    if (rest.empty() || std::find(verb.choices.begin(), verb.choices.end(), rest) == verb.choices.end()) {
        return failure(verb, std::string(verb.name) + " needs " + choiceList(verb));
    }
    command.target = std::string(rest);
    return {command, {}};
}

CommandParser::Result readSeconds(const Verb& verb, Command command, std::string_view rest)
{
    const auto seconds = finiteNumber(rest);
    if (!seconds || *seconds <= 0 || *seconds > kLongestWaitSeconds) {
        return failure(verb, "wait needs a number of seconds above 0 and at most 600");
    }
    // Example: 1.5 seconds becomes 1500 ms. A positive wait under half a millisecond rounds to 0.
    command.millis = static_cast<core::Millis>(std::llround(*seconds * 1000));
    return {command, {}};
}

// The wheel's number, then the row by number or title.
CommandParser::Result readWheel(const Verb& verb, Command command, std::string_view rest)
{
    const Split split = splitWord(rest);
    const auto wheel = positiveNumber(split.word);
    // The wheel must be a bare number, so a quoted first word is refused. `wheel 2 "North"` gives
    // wheel 2 and target North; `wheel 1 3` gives wheel 1 and row number 3.
    if (!wheel || rest.starts_with('"') || split.rest.empty()) {
        return failure(verb, "wheel needs the wheel's number and a row's number or title");
    }
    command.wheel = *wheel;
    return readTarget(verb, command, unquoted(split.rest), split.rest.starts_with('"'));
}

// The view, then how far the finger moves: the last two words, since the
// view's text may hold spaces.
CommandParser::Result readDrag(const Verb& verb, Command command, std::string_view rest)
{
    // Example: `drag "Save all" 10 -20` gives dy -20, then dx 10, and leaves the view `"Save
    // all"`. An empty view means only numbers were given.
    std::string_view view = rest;
    const auto dy = finiteNumber(takeLastWord(view));
    const auto dx = finiteNumber(takeLastWord(view));
    if (!dx || !dy || view.empty()) {
        return failure(verb, "drag needs a view and how far to move it, right and down");
    }
    if (std::abs(*dx) > kLongestDrag || std::abs(*dy) > kLongestDrag) {
        return failure(verb, "a drag moves at most 2000 points each way");
    }
    command.amounts = {*dx, *dy};
    return readTarget(verb, command, unquoted(view), view.starts_with('"'));
}

CommandParser::Result readCall(const Verb& verb, Command command, std::string_view rest)
{
    // The script is kept as typed, quotes included, since they belong to the script.
    if (rest.empty()) {
        return failure(verb, "page needs the script to run in the page");
    }
    command.text = std::string(rest);
    return {command, {}};
}

// Latitude and longitude in degrees and the city there, or none.
CommandParser::Result readLocation(const Verb& verb, Command command, std::string_view rest)
{
    // Only the exact word "none" means no fix; "none" with more words falls through and fails as a
    // latitude.
    if (rest == "none") {
        command.target = "none";
        return {command, {}};
    }
    const Split first = splitWord(rest);
    const Split second = splitWord(first.rest);
    const auto latitude = finiteNumber(first.word);
    const auto longitude = finiteNumber(second.word);
    if (!latitude || !longitude) {
        return failure(verb, "location needs a latitude and a longitude in degrees, or none");
    }
    // Example: `location 31.2 121.5 Shanghai` gives amounts {31.2, 121.5} and text Shanghai.
    // Everything after the longitude, unquoted, is the city; with nothing there the text stays
    // empty.
    if (std::abs(*latitude) > 90 || std::abs(*longitude) > 180) {
        return failure(verb, "a latitude lies within 90 degrees of the equator, a longitude within 180 of Greenwich");
    }
    command.amounts = {*latitude, *longitude};
    command.text = unquoted(second.rest);
    return {command, {}};
}

CommandParser::Result readShare(const Verb& verb, Command command, std::string_view rest)
{
    // The client is compared as the whole rest, so `share success wechat now` is refused.
    const Split split = splitWord(rest);
    if (!isResult(split.word)) {
        return failure(verb, "share needs success, fail or cancel");
    }
    command.target = split.word;
    if (split.rest.empty()) {
        return {command, {}};
    }
    if (!isShareClient(split.rest)) {
        return failure(verb, "the share client is wechat, weibo or qq");
    }
    command.text = std::string(split.rest);
    return {command, {}};
}

// A payload (kept as the text), or one of the push road's answers (the target).
CommandParser::Result readPush(const Verb& verb, Command command, std::string_view rest)
{
    // These answers are checked before any JSON, and they go in target. AppSession::act sends a
    // command with an empty target to deliverPush as a payload.
    for (const std::string_view answer : {"token", "token-error", "bind", "unbind"}) {
        if (rest == answer) {
            command.target = std::string(rest);
            return {command, {}};
        }
    }
    if (rest.empty()) {
        return failure(verb, "push needs a JSON object or token, token-error, bind or unbind");
    }
    // The parsed value only proves the text is a JSON object and is then discarded; the raw text
    // is what the command carries.
    const auto payload = core::parseJson(rest);
    if (!payload) {
        return failure(verb, "the push payload is not valid JSON");
    }
    if (!payload->isDictionary()) {
        return failure(verb, "push needs a JSON object");
    }
    command.text = std::string(rest);
    return {command, {}};
}

CommandParser::Result readUrl(const Verb& verb, Command command, std::string_view rest)
{
    const Split split = splitWord(rest);
    // The only check is that "://" appears somewhere in the first word. Any words after the URL,
    // unquoted, name the source app.
    if (split.word.find("://") == std::string::npos) {
        return failure(verb, "open needs a URL with a scheme (scheme://...)");
    }
    command.target = split.word;
    command.text = unquoted(split.rest);
    return {command, {}};
}

// Why a line that is not UTF-8 text is refused: which line, and where its
// first byte that is not UTF-8 stands.
std::string notUtf8(std::string_view line, std::size_t valid, int lineNumber)
{
    // valid counts the bytes before the first bad one, so line[valid] is that byte. Its place is
    // reported from 1: a bad byte 0xFF at index 4 reads "byte 5 is 0xFF".
    constexpr const char* kHex = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(line[valid]);
    // At the prompt (line number 0) the message says "the line" instead of a number.
    const std::string which = lineNumber > 0 ? "line " + std::to_string(lineNumber) : std::string("the line");
    return which + " is not UTF-8 text (its byte " + std::to_string(valid + 1) + " is 0x" + kHex[byte >> 4] +
           kHex[byte & 0x0F] + "): nothing was done";
}

// Each call starts from a fresh Command, so fields the verb does not use keep their defaults.
CommandParser::Result readArguments(const Verb& verb, std::string_view rest)
{
    Command command;
    command.kind = verb.kind;
    switch (verb.shape) {
    case Shape::Nothing:
        if (!rest.empty()) {
            return failure(verb, std::string(verb.name) + " takes nothing after it");
        }
        return {command, {}};
    case Shape::Target:
        return readTarget(verb, command, unquoted(rest), rest.starts_with('"'));
    case Shape::Text:
        if (rest.empty()) {
            return failure(verb, std::string(verb.name) + " needs a text");
        }
        (verb.kind == CommandKind::Type ? command.text : command.target) = unquoted(rest);
        return {command, {}};
    case Shape::Field:
        return readField(verb, command, rest);
    case Shape::Tab: {
        const auto number = positiveNumber(rest);
        if (!number || *number > 3) {
            return failure(verb, "tab needs a number from 1 to 3");
        }
        command.number = *number;
        return {command, {}};
    }
    case Shape::Choice:
        return readChoice(verb, command, rest);
    case Shape::Seconds:
        return readSeconds(verb, command, rest);
    case Shape::Share:
        return readShare(verb, command, rest);
    case Shape::Push:
        return readPush(verb, command, rest);
    case Shape::Url:
        return readUrl(verb, command, rest);
    case Shape::Wheel:
        return readWheel(verb, command, rest);
    case Shape::Drag:
        return readDrag(verb, command, rest);
    case Shape::Call:
        return readCall(verb, command, rest);
    case Shape::Location:
        return readLocation(verb, command, rest);
    }
    // Reached only for a Shape value that no case above handles.
    return failure(verb, "unreadable");
}

} // namespace

CommandParser::Result CommandParser::parse(std::string_view line, int lineNumber)
{
    // The untrimmed line is kept so a bad byte's place counts from the line's real start.
    const std::string_view whole = line;
    const std::size_t valid = core::text::validUtf8Length(whole);
    line = trim(line);
    // A blank or comment line returns neither a command nor an error. runLine then reports nothing
    // and draws nothing.
    if (line.empty() || line.starts_with('#')) {
        return {};
    }
    // What a terminal cut short is not carried out, lest the broken
    // character be typed, stored or sent.
    if (lineNumber == 0 && terminal_text::endsInPartialCharacter(line)) {
        return {std::nullopt, std::string("the line ends in part of a character, ") + kCutLine};
    }
    // At the prompt a cut-short character gets its own message first. A script line with the same
    // bytes gets the byte report below.
    if (valid < whole.size()) {
        // Nor is any other line that is not UTF-8.
        return {std::nullopt, notUtf8(whole, valid, lineNumber)};
    }
    // The verb ends at the first blank or tab; the rest is trimmed, so extra blanks between words
    // count once.
    const auto space = line.find_first_of(" \t");
    const std::string_view verb = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : trim(line.substr(space));
    for (const auto& known : kVerbs) {
        if (verb == known.name) {
            return readArguments(known, rest);
        }
    }
    // The unknown word is shortened to kLongestEcho bytes before it is echoed.
    return {std::nullopt,
            "unknown command \"" + terminal_text::shortened(verb, kLongestEcho) + "\" (help lists the commands)"};
}

// Each usage line is indented two spaces, in table order.
std::string CommandParser::help()
{
    std::string text;
    for (const auto& verb : kVerbs) {
        text += std::string("  ") + verb.usage + "\n";
    }
    return text;
}
