#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace core {

// The app's configuration. Each value has a compiled-in default; a settings
// file (UTF-8 text, a byte-order mark before it skipped; lines "key =
// value"; a '#' at a line's start or after a blank starts a comment that
// runs to the line's end) named by ZENTIVO_SETTINGS, a regular file of at
// most kSettingsFileLimit bytes, overrides it, and the environment variable
// ZENTIVO_<KEY> (upper case) overrides both: each key is judged on its final
// value. A line that is neither blank, a comment nor "key = value", or that
// sets a key an earlier line set, is left out, each said. A value
// the key cannot take (a number below its least, an address setting that is
// no such address, a merchant's value of the Alipay order string holding
// what would split it) is refused and the value before it stays; a named
// file that cannot be read (missing, no regular file, too large, no UTF-8
// text), a refused base address or one the file sets twice, or a resource
// folder without layouts, stops the app as it starts (see `stops`). No
// secret key is compiled in: the merchant key is
// read from the file that `alipayKeyFile` names.
struct Settings {
    // The least values of the bounds below. A request time-out of 0 or less
    // would wait for ever; a page's bounds below these would end every page
    // before it loads (the engine holds some 23 MB as it starts, a page's
    // scripts may hold 64 MB).
    static constexpr int kLeastRequestTimeoutMs = 100;
    static constexpr int kLeastPageMemoryMB = 128;
    static constexpr int kLeastPageCpuSeconds = 1;
    static constexpr int kLeastPageDeadlineMs = 100;
    // The most a settings file may hold; a larger one is not read.
    static constexpr std::size_t kSettingsFileLimit = std::size_t{1} << 20;

    // Ends with "/": the endpoints' paths follow it.
    std::string baseURL = "http://127.0.0.1:8080/";
    std::string signaturePrefix = "zq@tw";
    std::string homeFolder;     // empty: $HOME/.zentivo
    std::string resourceFolder; // empty: the build's resources folder
    int requestTimeoutMs = 15000;

    std::string wechatAppId = "wx4f8a2c6e0b9d1357";
    std::string weiboAppKey = "3806152497";
    bool weiboDebug = true;
    std::string qqAppId = "1709382654";
    std::string umengAppKey = "7c3e91a05fd2b8e64a1c0d57";
    std::string baiduPushApiKey = "";
    std::string reachabilityHost = "www.baidu.com";

    std::string alipayPartner = "";
    std::string alipaySeller = "";
    std::string alipayNotifyURL = "";
    std::string alipayKeyFile = ""; // PEM file of the merchant's private key
    // return_url and show_url of the Alipay order string.
    std::string alipayReturnURL = "http://127.0.0.1:8080/";
    // The maker's mobile web site ("#/help" and the rules' routes follow it).
    std::string webHost = "http://127.0.0.1:8080/";
    // Hosts of the maker's web sites: only their pages may receive the
    // session token. Written as a list separated by commas or blanks; an
    // entry "host:port" admits that port alone, a bare host any port.
    std::vector<std::string> webHosts = {"127.0.0.1"};
    // The maker's second mobile web site (the redemption rules "#/convert"
    // of the gifts and of the paid order) and its main web site; empty:
    // `webHost` (see the resolved forms below).
    std::string secondWebHost;
    std::string mainWebHost;
    // Hosts the bank's payment page may come from, written as `webHosts`
    // are; empty: the host and port of `baseURL`.
    std::vector<std::string> bankPageHosts;
    // The activity pages' host ("/active/..." paths follow it).
    std::string activityHost = "http://127.0.0.1:8080";
    // The fixed share thumbnail on the maker's web host.
    std::string shareIconURL = "http://127.0.0.1:8080/images/share-icon.png";
    std::string appStoreURL = "itms-apps://itunes.apple.com/cn/app/id000000000?ls=1&mt=8";
    std::string servicePhone = "400-000-0000";

    // What one web page may use; its process is ended past any of them.
    int pageMemoryMB = 512;
    int pageCpuSeconds = 30;
    int pageScriptDeadlineMs = 2000;
    int pageLoadDeadlineMs = 10000;

    // What the settings file and the environment named that load() refused
    // (an unreadable file, an unknown key, a value out of range), one line
    // each, for the app to say as it starts; each is logged as well.
    std::vector<std::string> refused;
    // Those of them that the app cannot start with, which stop it as it
    // starts: a settings file named that cannot be read and a refused or
    // repeated `base_url` (no default, nor a line not meant, may receive the
    // member's token in its place), and a resource folder without its
    // layouts.
    std::vector<std::string> stops;

    // The settings in force for the process.
    [[nodiscard]] static Settings& current();
    // Defaults, then the settings file, then the environment.
    [[nodiscard]] static Settings load();
    // Applies "key = value" lines. An unknown key, or a value its key cannot
    // take, is reported in `errors` as a line of its own that names the key
    // and says which value stays; a refused base address is also kept in
    // `stops`.
    void apply(const std::map<std::string, std::string>& values, std::string* errors = nullptr);
    [[nodiscard]] std::map<std::string, std::string> asMap() const;

    // Whether the address is an http or https page on one of `webHosts`
    // (host names compared without regard to case, the port where the entry
    // names one; see HostPort).
    [[nodiscard]] bool isMakerWebPage(const std::string& url) const;
    // Whether the address is an http or https page on the host and port of
    // `activityHost` (the host compared without regard to case, a port
    // left out being the scheme's default on either side).
    [[nodiscard]] bool isActivityWebPage(const std::string& url) const;
    // Whether the address is an http or https page on one of
    // `bankPageHosts`, as for `webHosts` (or on the service's host and port
    // when that is empty).
    [[nodiscard]] bool isBankPage(const std::string& url) const;

    // `secondWebHost` and `mainWebHost`, or `webHost` where they are empty.
    [[nodiscard]] const std::string& resolvedSecondWebHost() const;
    [[nodiscard]] const std::string& resolvedMainWebHost() const;
    [[nodiscard]] std::string resolvedHomeFolder() const;
    [[nodiscard]] std::string resolvedResourceFolder() const;
};

} // namespace core
