#include "platform/core/Settings.h"

#include "platform/core/BoundedFile.h"
#include "platform/core/HostPort.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/Url.h"

#include <algorithm>
#include <cctype>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#ifndef ZENTIVO_RESOURCE_DIR
#define ZENTIVO_RESOURCE_DIR "resources"
#endif

namespace core {

namespace {

// A list of trusted hosts, each "host" or "host:port".
struct HostList {
    std::vector<std::string>& entries;
};

// A whole number of `unit` of at least `least`.
struct Bounded {
    int& value;
    int least;
    const char* unit;
};

// The service's base address: http or https with a host, no query or
// fragment (the endpoints' paths follow it), with a closing "/". The app
// does not start without one it can take: no default may receive the
// member's token in its place.
struct BaseAddress {
    std::string& value;
};

// What follows an address setting where the app uses it.
enum class Followed {
    Nothing,   // used as it is written
    Fragment,  // "#/help" and the other routes follow it
    Path,      // "/active/..." follows it
    AnyScheme, // handed to the phone to open, in any scheme
};

// An address setting; an empty one stands for another where `mayBeEmpty`.
// One that goes into the Alipay order string (`inOrderString`) holds
// nothing that would end or split its value there.
struct Address {
    std::string& value;
    Followed followed;
    bool mayBeEmpty = false;
    bool inOrderString = false;
};

// A merchant's text that the Alipay order string carries as it is written
// (the partner id, the seller account): empty, or text that holds nothing
// that would end or split its value there.
struct OrderStringText {
    std::string& value;
};

// A host name alone (no scheme, port or path).
struct HostName {
    std::string& value;
};

// One entry per setting: its key in files and (upper-cased) in the environment.
template <typename Fn>
void forEachSetting(Settings& s, Fn fn)
{
    HostList webHosts{s.webHosts};
    HostList bankPageHosts{s.bankPageHosts};
    BaseAddress baseURL{s.baseURL};
    HostName reachabilityHost{s.reachabilityHost};
    OrderStringText alipayPartner{s.alipayPartner};
    OrderStringText alipaySeller{s.alipaySeller};
    Address alipayReturnURL{s.alipayReturnURL, Followed::Nothing, false, true};
    Address webHost{s.webHost, Followed::Fragment};
    Address secondWebHost{s.secondWebHost, Followed::Fragment, true};
    Address mainWebHost{s.mainWebHost, Followed::Fragment, true};
    Address activityHost{s.activityHost, Followed::Path};
    Address shareIconURL{s.shareIconURL, Followed::Nothing};
    Address appStoreURL{s.appStoreURL, Followed::AnyScheme};
    Bounded requestTimeout{s.requestTimeoutMs, Settings::kLeastRequestTimeoutMs, "milliseconds"};
    Bounded pageMemory{s.pageMemoryMB, Settings::kLeastPageMemoryMB, "megabytes"};
    Bounded pageCpu{s.pageCpuSeconds, Settings::kLeastPageCpuSeconds, "seconds"};
    Bounded pageScriptDeadline{s.pageScriptDeadlineMs, Settings::kLeastPageDeadlineMs, "milliseconds"};
    Bounded pageLoadDeadline{s.pageLoadDeadlineMs, Settings::kLeastPageDeadlineMs, "milliseconds"};
    fn("base_url", baseURL);
    fn("signature_prefix", s.signaturePrefix);
    fn("home", s.homeFolder);
    fn("resources", s.resourceFolder);
    fn("request_timeout_ms", requestTimeout);
    fn("wechat_app_id", s.wechatAppId);
    fn("weibo_app_key", s.weiboAppKey);
    fn("weibo_debug", s.weiboDebug);
    fn("qq_app_id", s.qqAppId);
    fn("umeng_app_key", s.umengAppKey);
    fn("baidu_push_api_key", s.baiduPushApiKey);
    fn("reachability_host", reachabilityHost);
    fn("alipay_partner", alipayPartner);
    fn("alipay_seller", alipaySeller);
    fn("alipay_notify_url", s.alipayNotifyURL);
    fn("alipay_key_file", s.alipayKeyFile);
    fn("alipay_return_url", alipayReturnURL);
    fn("web_host", webHost);
    fn("web_hosts", webHosts);
    fn("second_web_host", secondWebHost);
    fn("main_web_host", mainWebHost);
    fn("bank_page_hosts", bankPageHosts);
    fn("activity_host", activityHost);
    fn("share_icon_url", shareIconURL);
    fn("app_store_url", appStoreURL);
    fn("service_phone", s.servicePhone);
    fn("page_memory_mb", pageMemory);
    fn("page_cpu_seconds", pageCpu);
    fn("page_script_deadline_ms", pageScriptDeadline);
    fn("page_load_deadline_ms", pageLoadDeadline);
}

bool assign(std::string& target, const std::string& value)
{
    target = value;
    return true;
}

std::optional<int> wholeNumber(const std::string& value)
{
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || errno != 0 || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

bool assign(Bounded& target, const std::string& value)
{
    const auto number = wholeNumber(value);
    if (!number || *number < target.least) {
        return false;
    }
    target.value = *number;
    return true;
}

bool assign(BaseAddress& target, const std::string& value)
{
    if (!HostPort::ofWebPage(value) || value.find_first_of("?#") != std::string::npos || !value.ends_with('/')) {
        return false;
    }
    target.value = value;
    return true;
}

// Whether the text is an address with a scheme and a host, and no blank,
// control byte or backslash.
bool isAddressOfAnyScheme(const std::string& value)
{
    const Url url = Url::parse(value);
    return !Url::holdsUnusualCharacter(value) && !url.scheme.empty() && !url.host.empty();
}

// Whether the text can stand between the double quotes of the Alipay
// order string as it is: well-formed UTF-8 without a control character, a
// double quote (it would end the value early), an "&" or "=" (a reader
// that splits the string on "&" before it honours the quotes would see a
// pair of its own) or a blank.
bool standsInOrderString(const std::string& value)
{
    return text::isValidUtf8(value) && !text::hasControlCharacter(value) &&
           value.find_first_of("&=\"") == std::string::npos && !text::hasBlankCharacter(value);
}

bool assign(OrderStringText& target, const std::string& value)
{
    if (!standsInOrderString(value)) {
        return false;
    }
    target.value = value;
    return true;
}

bool assign(Address& target, const std::string& value)
{
    const bool taken = [&] {
        if (value.empty()) {
            return target.mayBeEmpty;
        }
        if (target.inOrderString && !standsInOrderString(value)) {
            return false;
        }
        switch (target.followed) {
        case Followed::Nothing: return HostPort::ofWebPage(value).has_value();
        case Followed::Fragment: return HostPort::ofWebPage(value) && value.find('#') == std::string::npos;
        case Followed::Path: return HostPort::ofWebPage(value) && value.find_first_of("?#") == std::string::npos;
        case Followed::AnyScheme: return isAddressOfAnyScheme(value);
        }
        return false;
    }();
    if (taken) {
        target.value = value;
    }
    return taken;
}

// Whether the text is a host with an optional port as a list names one:
// a name or address of letters, digits, dots, dashes and underscores (an
// IPv6 address in brackets), nothing of an address around it (a scheme,
// a path, a query, a user).
bool isHostEntry(const std::string& entry)
{
    constexpr std::string_view kMarks = ".-_:[]";
    const bool plain = std::all_of(entry.begin(), entry.end(), [&](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || kMarks.find(c) != std::string_view::npos;
    });
    return plain && HostPort::read(entry).has_value();
}

bool assign(HostName& target, const std::string& value)
{
    if (!isHostEntry(value) || HostPort::read(value)->port) {
        return false;
    }
    target.value = value;
    return true;
}

bool assign(bool& target, const std::string& value)
{
    const std::string v = text::toLowerAscii(value);
    if (v == "1" || v == "true" || v == "yes" || v == "on") {
        target = true;
        return true;
    }
    if (v == "0" || v == "false" || v == "no" || v == "off") {
        target = false;
        return true;
    }
    return false;
}

// Words separated by commas or blanks; an empty text is an empty list.
bool assign(std::vector<std::string>& target, const std::string& value)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : value + ",") {
        if (c == ',' || std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) {
                words.push_back(std::move(word));
            }
            word.clear();
            continue;
        }
        word += c;
    }
    target = std::move(words);
    return true;
}

// The list as it is written; a list holding an entry that is not a host
// with an optional port is refused whole.
bool assign(HostList& target, const std::string& value)
{
    std::vector<std::string> entries;
    assign(entries, value);
    const bool readable = std::all_of(entries.begin(), entries.end(), isHostEntry);
    if (!readable) {
        return false;
    }
    target.entries = std::move(entries);
    return true;
}

std::string show(const std::string& value) { return value; }
std::string show(bool value) { return value ? "1" : "0"; }
std::string show(const Bounded& bounded) { return std::to_string(bounded.value); }
std::string show(const BaseAddress& address) { return address.value; }
std::string show(const Address& address) { return address.value; }
std::string show(const OrderStringText& text) { return text.value; }
std::string show(const HostName& host) { return host.value; }

std::string show(const std::vector<std::string>& values)
{
    std::string text;
    for (const auto& value : values) {
        text += (text.empty() ? "" : ",") + value;
    }
    return text;
}

std::string show(const HostList& list) { return show(list.entries); }

// What a key of each kind takes, as a refusal says it.
std::string takes(const std::string&) { return "any text"; }
std::string takes(bool) { return "1, 0, yes, no, true, false, on or off"; }
std::string takes(const HostList&) { return "host names, each with an optional port, separated by commas or blanks"; }
std::string takes(const BaseAddress&)
{
    return "an http or https address with a host and no query or fragment, that ends with \"/\"";
}
std::string takes(const HostName&) { return "a host name (no scheme, port or path)"; }

// What a value of the Alipay order string may not hold, as a refusal says it.
constexpr const char* kOrderStringFlaws = "no \"&\", \"=\", double quote, control character or blank";

std::string takes(const OrderStringText&) { return std::string("UTF-8 text with ") + kOrderStringFlaws; }

std::string takes(const Address& address)
{
    const std::string orNothing = address.mayBeEmpty ? ", or nothing" : "";
    if (address.inOrderString) {
        return std::string("an http or https address with a host and ") + kOrderStringFlaws + orNothing;
    }
    switch (address.followed) {
    case Followed::Nothing: return "an http or https address with a host" + orNothing;
    case Followed::Fragment: return "an http or https address with a host and no fragment" + orNothing;
    case Followed::Path: return "an http or https address with a host and no query or fragment" + orNothing;
    case Followed::AnyScheme: return "an address with a scheme and a host" + orNothing;
    }
    return {};
}

std::string takes(const Bounded& bounded)
{
    return std::string("a whole number of ") + bounded.unit + ", at least " + std::to_string(bounded.least);
}

// The value of the key in a default configuration, as it is written.
std::string defaultOf(const std::string& key)
{
    Settings defaults;
    std::string shown;
    forEachSetting(defaults, [&](const char* name, auto& target) {
        if (key == name) {
            shown = show(target);
        }
    });
    return shown;
}

// A key or value as a refusal quotes it: its control characters and its
// blanks but the space escaped, a long one cut.
std::string quoted(const std::string& written)
{
    return "\"" + text::shortened(text::escapeControlsAndBlanks(written), 80) + "\"";
}

// Whether a refused value of the kind stops the app as it starts.
template <typename Target>
bool stopsTheApp(const Target&)
{
    return false;
}
bool stopsTheApp(const BaseAddress&) { return true; }

// Whether a refused value of the key stops the app as it starts.
bool keyStopsTheApp(const std::string& key)
{
    bool stops = false;
    Settings settings;
    forEachSetting(
        settings, [&](const char* name, const auto& target) { stops = stops || (key == name && stopsTheApp(target)); });
    return stops;
}

// The line that says a value was refused: the key, the value as written,
// what the key takes, and which value stays (or that the app does not start).
std::string refusal(const std::string& key, const std::string& value, const std::string& taken, const std::string& kept,
                    bool stops)
{
    const std::string refused = key + " = " + quoted(value) + " is refused: it takes " + taken + "; ";
    if (stops) {
        return refused + "the app does not start without one";
    }
    const std::string stays = kept == defaultOf(key) ? "the default stays" : "the value before it stays";
    return refused + stays + " (" + (kept.empty() ? "none" : kept) + ")";
}

// Why the resource folder cannot serve the app, or nothing when it holds
// its layouts.
std::optional<std::string> unusableResources(const std::string& folder)
{
    std::error_code failed;
    if (std::filesystem::is_directory(std::filesystem::path(folder) / "layouts", failed)) {
        return std::nullopt;
    }
    return "resources = " + quoted(folder) + " is refused: the resource folder must hold the screens' layouts/; " +
           "the app does not start without it";
}

// The line without its comment: from a "#" at its start or after a blank
// (a space or a tab) to its end. A "#" right after another character is
// part of the value (an address's fragment).
std::string withoutComment(const std::string& line)
{
    for (std::size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1)) {
        if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') {
            return line.substr(0, at);
        }
    }
    return line;
}

// Why the settings file's bytes are no text the app reads, or nothing:
// they must be UTF-8 (a byte-order mark before them is skipped), without a
// zero byte (UTF-16 text holds them).
std::optional<std::string> notUtf8Text(std::string_view contents)
{
    if (contents.starts_with("\xFF\xFE") || contents.starts_with("\xFE\xFF")) {
        return "it is not UTF-8 text: it begins with a UTF-16 byte-order mark";
    }
    if (!text::isValidUtf8(contents)) {
        return "it is not UTF-8 text: it holds bytes that are not UTF-8";
    }
    if (contents.find('\0') != std::string_view::npos) {
        return "it is not UTF-8 text: it holds a zero byte";
    }
    return std::nullopt;
}

// The settings file's text (a leading UTF-8 byte-order mark skipped), or
// nothing with why it cannot be read as settings in `why`.
std::optional<std::string> settingsText(const std::string& file, std::string& why)
{
    auto contents = BoundedFile::read(file, Settings::kSettingsFileLimit, why);
    if (!contents) {
        return std::nullopt;
    }
    contents->erase(0, contents->size() - text::withoutByteOrderMark(*contents).size());
    if (const auto notText = notUtf8Text(*contents)) {
        why = *notText;
        return std::nullopt;
    }
    return contents;
}

// A key the settings file sets on a later line as well.
struct Repeat {
    std::string key;
    int line;  // the later line, left out
    int first; // the line whose value stays
};

// What the settings file sets: each key's value on the first line that
// sets it, and the later lines that set a key again.
struct FileSettings {
    std::string file; // its name as the app says it
    std::map<std::string, std::string> values;
    std::vector<Repeat> repeats;
};

// The settings file's "key = value" lines. A line that is neither blank, a
// comment nor "key = value" is left out, and said in `errors` by its
// number.
FileSettings parseSettingsFile(const std::string& contents, const std::string& file, std::string& errors)
{
    FileSettings read{file, {}, {}};
    std::map<std::string, int> firstLines;
    std::istringstream lines(contents);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string trimmed = text::trim(withoutComment(line));
        if (trimmed.empty()) {
            continue;
        }
        const auto eq = trimmed.find('=');
        const std::string key = eq == std::string::npos ? std::string() : text::trim(trimmed.substr(0, eq));
        if (key.empty()) {
            errors += "line " + std::to_string(number) + " of the settings file " + file +
                      " is left out: " + quoted(trimmed) +
                      " is neither blank, a comment nor a setting (\"name = value\")\n";
            continue;
        }
        if (const auto first = firstLines.find(key); first != firstLines.end()) {
            read.repeats.push_back({key, number, first->second});
            continue;
        }
        firstLines[key] = number;
        read.values[key] = text::trim(trimmed.substr(eq + 1));
    }
    return read;
}

// The line that says a key is set again: the later line is left out, or,
// where a refused value of the key stops the app, the app does not start
// (neither line can be told to be the one meant).
std::string repeated(const Repeat& repeat, const std::string& file)
{
    const std::string where = "line " + std::to_string(repeat.line) + " of the settings file " + file;
    const std::string again = "sets " + quoted(repeat.key) + " again, after line " + std::to_string(repeat.first);
    if (keyStopsTheApp(repeat.key)) {
        return where + " " + again + "; the app does not start with two";
    }
    return where + " is left out: it " + again;
}

// The file that ZENTIVO_SETTINGS names, read. One named that cannot be
// read stops the app: none of its values, the service's address among
// them, may give way to a default.
FileSettings namedFileSettings(std::string& errors, std::vector<std::string>& stops)
{
    const char* named = std::getenv("ZENTIVO_SETTINGS");
    if (!named || !*named) {
        return {};
    }
    const std::string file = text::escapeControls(named, false);
    std::string why;
    if (const auto contents = settingsText(named, why)) {
        return parseSettingsFile(*contents, file, errors);
    }
    const std::string unread =
        "cannot read the settings file " + file + ": " + why + "; the app does not start without it";
    errors += unread + "\n";
    stops.push_back(unread);
    return {};
}

// Says the file's keys set again whose value the environment does not
// replace; a repeated key whose refusal stops the app stops it.
void sayRepeats(const FileSettings& read, const std::set<std::string>& fromEnvironment, std::string& errors,
                std::vector<std::string>& stops)
{
    for (const auto& repeat : read.repeats) {
        if (fromEnvironment.contains(repeat.key)) {
            continue;
        }
        const std::string line = repeated(repeat, read.file);
        errors += line + "\n";
        if (keyStopsTheApp(repeat.key)) {
            stops.push_back(line);
        }
    }
}

} // namespace

Settings& Settings::current()
{
    static Settings settings = load();
    return settings;
}

Settings Settings::load()
{
    Settings settings;
    std::string errors;
    // Each key is judged on its final value: the environment's where it
    // names one, else the file's. A file's value that the environment
    // replaces is never taken, so it neither stops the app nor is refused.
    FileSettings fromFile = namedFileSettings(errors, settings.stops);
    std::map<std::string, std::string>& values = fromFile.values;
    std::set<std::string> fromEnvironment;
    forEachSetting(settings, [&](const char* key, auto&) {
        const std::string name = "ZENTIVO_" + text::toUpperAscii(key);
        if (const char* value = std::getenv(name.c_str())) {
            values[key] = value;
            fromEnvironment.insert(key);
        }
    });
    sayRepeats(fromFile, fromEnvironment, errors, settings.stops);
    settings.apply(values, &errors);
    if (const auto unusable = unusableResources(settings.resolvedResourceFolder())) {
        errors += *unusable + "\n";
        settings.stops.push_back(*unusable);
    }
    std::istringstream lines(errors);
    std::string line;
    while (std::getline(lines, line)) {
        Log::line("settings: " + line);
        settings.refused.push_back(std::move(line));
    }
    return settings;
}

void Settings::apply(const std::map<std::string, std::string>& values, std::string* errors)
{
    for (const auto& entry : values) {
        // Named apart from the pair, as clang 14 cannot capture a structured binding.
        const std::string& key = entry.first;
        const std::string& value = entry.second;
        bool known = false;
        forEachSetting(*this, [&](const char* name, auto& target) {
            if (key != name) {
                return;
            }
            known = true;
            const std::string before = show(target);
            if (assign(target, value)) {
                return;
            }
            const std::string line = refusal(key, value, takes(target), before, stopsTheApp(target));
            if (stopsTheApp(target)) {
                stops.push_back(line);
            }
            if (errors) {
                *errors += line + "\n";
            }
        });
        if (errors && !known) {
            *errors += "unknown setting " + quoted(key) + " is left out\n";
        }
    }
}

std::map<std::string, std::string> Settings::asMap() const
{
    std::map<std::string, std::string> values;
    auto copy = *this;
    forEachSetting(copy, [&](const char* key, auto& value) { values[key] = show(value); });
    return values;
}

namespace {

// Whether the page is on one of the hosts (an entry that cannot be read
// admits no page).
bool isOnHosts(const std::string& url, const std::vector<std::string>& hosts)
{
    const auto place = HostPort::ofWebPage(url);
    return place && std::any_of(hosts.begin(), hosts.end(), [&](const std::string& entry) {
               const auto host = HostPort::read(entry);
               return host && host->admits(*place);
           });
}

// Whether the page is on the host and port of the address (the scheme's
// default port where either names none).
bool isOnPlaceOf(const std::string& url, const std::string& address)
{
    const auto place = HostPort::ofWebPage(url);
    const auto own = HostPort::ofWebPage(address);
    return place && own && place->host == own->host && place->port == own->port;
}

} // namespace

bool Settings::isMakerWebPage(const std::string& url) const { return isOnHosts(url, webHosts); }

bool Settings::isActivityWebPage(const std::string& url) const { return isOnPlaceOf(url, activityHost); }

const std::string& Settings::resolvedSecondWebHost() const { return secondWebHost.empty() ? webHost : secondWebHost; }

const std::string& Settings::resolvedMainWebHost() const { return mainWebHost.empty() ? webHost : mainWebHost; }

bool Settings::isBankPage(const std::string& url) const
{
    if (!bankPageHosts.empty()) {
        return isOnHosts(url, bankPageHosts);
    }
    return isOnPlaceOf(url, baseURL);
}

std::string Settings::resolvedHomeFolder() const
{
    if (!homeFolder.empty()) {
        return homeFolder;
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.zentivo";
}

std::string Settings::resolvedResourceFolder() const
{
    return resourceFolder.empty() ? std::string(ZENTIVO_RESOURCE_DIR) : resourceFolder;
}

} // namespace core
