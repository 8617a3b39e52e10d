#include "platform/core/Settings.h"

#include "platform/core/BoundedFile.h"
#include "platform/core/HostPort.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

#include <algorithm>
#include <cctype>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>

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

// The service's base address: http or https, with a closing "/".
struct BaseAddress {
    std::string& value;
};

// One entry per setting: its key in files and (upper-cased) in the environment.
template <typename Fn>
void forEachSetting(Settings& s, Fn fn)
{
    HostList webHosts{s.webHosts};
    HostList bankPageHosts{s.bankPageHosts};
    BaseAddress baseURL{s.baseURL};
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
    fn("reachability_host", s.reachabilityHost);
    fn("alipay_partner", s.alipayPartner);
    fn("alipay_seller", s.alipaySeller);
    fn("alipay_notify_url", s.alipayNotifyURL);
    fn("alipay_key_file", s.alipayKeyFile);
    fn("alipay_return_url", s.alipayReturnURL);
    fn("web_host", s.webHost);
    fn("web_hosts", webHosts);
    fn("second_web_host", s.secondWebHost);
    fn("main_web_host", s.mainWebHost);
    fn("bank_page_hosts", bankPageHosts);
    fn("activity_host", s.activityHost);
    fn("share_icon_url", s.shareIconURL);
    fn("app_store_url", s.appStoreURL);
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
    if (value.empty() || *end != '\0' || errno != 0 || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max()) {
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
    if (!HostPort::ofWebPage(value) || !value.ends_with('/')) {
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
    const bool readable = std::all_of(entries.begin(), entries.end(),
                                      [](const std::string& entry) { return HostPort::read(entry).has_value(); });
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
std::string takes(const BaseAddress&) { return "an http or https address that ends with \"/\""; }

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

// A key or value as a refusal quotes it: its control characters escaped, a
// long one cut.
std::string quoted(const std::string& written)
{
    return "\"" + text::shortened(text::escapeControls(written, false), 80) + "\"";
}

// The line that says a value was refused: the key, the value as written,
// what the key takes, and which value stays.
std::string refusal(const std::string& key, const std::string& value, const std::string& taken, const std::string& kept)
{
    const std::string stays = kept == defaultOf(key) ? "the default stays" : "the value before it stays";
    return key + " = " + quoted(value) + " is refused: it takes " + taken + "; " + stays + " (" +
           (kept.empty() ? "none" : kept) + ")";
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

std::map<std::string, std::string> parseSettingsFile(const std::string& contents)
{
    std::map<std::string, std::string> values;
    std::istringstream lines(contents);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string trimmed = text::trim(withoutComment(line));
        if (trimmed.empty()) {
            continue;
        }
        const auto eq = trimmed.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        values[text::trim(trimmed.substr(0, eq))] = text::trim(trimmed.substr(eq + 1));
    }
    return values;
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
    if (const char* file = std::getenv("ZENTIVO_SETTINGS"); file && *file) {
        std::string why;
        if (auto contents = BoundedFile::read(file, kSettingsFileLimit, why)) {
            settings.apply(parseSettingsFile(*contents), &errors);
        } else {
            errors += std::string("cannot read the settings file ") + file + ": " + why + "\n";
        }
    }
    std::map<std::string, std::string> fromEnvironment;
    forEachSetting(settings, [&](const char* key, auto&) {
        const std::string name = "ZENTIVO_" + text::toUpperAscii(key);
        if (const char* value = std::getenv(name.c_str())) {
            fromEnvironment[key] = value;
        }
    });
    settings.apply(fromEnvironment, &errors);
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
            if (!assign(target, value) && errors) {
                *errors += refusal(key, value, takes(target), before) + "\n";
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
