#include "platform/core/Settings.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

TEST(Settings, FileValuesOverrideDefaultsAndUnknownKeysAreReported)
{
    core::Settings settings;
    std::string errors;
    settings.apply({{"base_url", "http://127.0.0.1:9/"},
                    {"request_timeout_ms", "250"},
                    {"weibo_debug", "off"},
                    {"no_such_key", "1"}},
                   &errors);
    EXPECT_EQ(settings.baseURL, "http://127.0.0.1:9/");
    EXPECT_EQ(settings.requestTimeoutMs, 250);
    EXPECT_FALSE(settings.weiboDebug);
    EXPECT_NE(errors.find("no_such_key"), std::string::npos);
}

TEST(Settings, BadNumberKeepsTheDefault)
{
    for (const char* bad : {"soon", "4294967297", "-4294967297", "99999999999999999999"}) {
        core::Settings settings;
        std::string errors;
        settings.apply({{"request_timeout_ms", bad}}, &errors);
        EXPECT_EQ(settings.requestTimeoutMs, 15000) << bad;
        EXPECT_FALSE(errors.empty()) << bad;
    }
}

// A value its key cannot take is refused with a line that names the key,
// says what it takes and that the default stays; the default stays.
TEST(Settings, AValueOutOfRangeIsRefusedByNameAndTheDefaultStays)
{
    const std::string memory = "a whole number of megabytes, at least 128";
    const std::string milliseconds = "a whole number of milliseconds, at least 100";
    const std::string address = "an http or https address with a host and no query or fragment, that ends with \"/\"";
    struct Case {
        const char* key;
        const char* value;
        std::string takes;
    };
    const Case cases[] = {
        {"page_memory_mb", "-1", memory},
        {"page_memory_mb", "0", memory},
        {"page_memory_mb", "1", memory},
        {"page_memory_mb", "127", memory},
        {"page_cpu_seconds", "0", "a whole number of seconds, at least 1"},
        {"page_cpu_seconds", "-30", "a whole number of seconds, at least 1"},
        {"page_script_deadline_ms", "99", milliseconds},
        {"page_script_deadline_ms", "-1", milliseconds},
        {"page_load_deadline_ms", "0", milliseconds},
        {"request_timeout_ms", "0", milliseconds},
        {"request_timeout_ms", "-1", milliseconds},
        {"request_timeout_ms", "soon", milliseconds},
        {"base_url", "nonsense", address},
        {"base_url", "http://api.zentivo.example", address},
        {"base_url", "ftp://api.zentivo.example/", address},
        {"base_url", "http:///", address},
        {"base_url", "", address},
        {"base_url", "http://h/?x=/", address},
        {"base_url", "http://h/#/", address},
        {"base_url", "http://h/?", address},
        {"base_url", "https://h /", address},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        core::Settings settings;
        const auto defaults = settings.asMap();
        std::string errors;
        settings.apply({{c.key, c.value}}, &errors);
        EXPECT_EQ(settings.asMap(), defaults);
        // No default stands in for the service's address: the app does not start.
        const bool stops = std::string(c.key) == "base_url";
        const std::string said =
            std::string(c.key) + " = \"" + c.value + "\" is refused: it takes " + c.takes + "; " +
            (stops ? "the app does not start without one" : "the default stays (" + defaults.at(c.key) + ")");
        EXPECT_EQ(errors, said + "\n");
        EXPECT_EQ(settings.stops, stops ? std::vector<std::string>{said} : std::vector<std::string>{});
    }
}

// The other address settings are checked for what follows them where the
// app uses them; a refused one keeps the default and lets the app start.
TEST(Settings, AnAddressSettingIsCheckedForItsUseAndARefusedOneKeepsTheDefault)
{
    struct Case {
        const char* key;
        const char* value;
        bool taken;
    };
    const Case cases[] = {
        {"activity_host", "http://act.zentivo.example", true},
        {"activity_host", "https://act.zentivo.example:8443/", true},
        {"activity_host", "act.zentivo.example", false},
        {"activity_host", "ftp://act.zentivo.example", false},
        {"activity_host", "http://act.zentivo.example/?x=1", false},
        {"activity_host", "http://act.zentivo.example#x", false},
        {"activity_host", "", false},
        {"web_host", "http://m.zentivo.example/m/index.html", true},
        {"web_host", "http://m.zentivo.example/#/", false},
        {"web_host", "javascript:alert(1)", false},
        {"web_host", "http:///", false},
        {"second_web_host", "", true},
        {"second_web_host", "https://m2.zentivo.example/", true},
        {"second_web_host", "m2.zentivo.example", false},
        {"main_web_host", "", true},
        {"main_web_host", "http://www.zentivo.example/#x", false},
        {"share_icon_url", "http://m.zentivo.example/images/share.png?v=2", true},
        {"share_icon_url", "images/share.png", false},
        {"alipay_return_url", "https://m.zentivo.example/paid", true},
        {"alipay_return_url", "nonsense", false},
        {"alipay_return_url", "", false},
        {"app_store_url", "itms-apps://itunes.apple.com/cn/app/id1?ls=1&mt=8", true},
        {"app_store_url", "https://apps.example/zentivo", true},
        {"app_store_url", "itunes.apple.com/cn/app/id1", false},
        {"app_store_url", "itms-apps://itunes.apple.com/cn/app/id1 x", false},
        {"reachability_host", "www.zentivo.example", true},
        {"reachability_host", "http://www.zentivo.example", false},
        {"reachability_host", "www.zentivo.example:80", false},
        {"reachability_host", "www.zentivo.example/x", false},
        {"reachability_host", "", false},
        {"web_hosts", "http://m.zentivo.example", false},
        {"bank_page_hosts", "m.cmbchina.example/pay", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        core::Settings settings;
        const auto defaults = settings.asMap();
        std::string errors;
        settings.apply({{c.key, c.value}}, &errors);
        EXPECT_TRUE(settings.stops.empty());
        if (c.taken) {
            EXPECT_EQ(errors, "");
            EXPECT_EQ(settings.asMap().at(c.key), c.value);
            continue;
        }
        EXPECT_EQ(settings.asMap(), defaults);
        EXPECT_EQ(errors.rfind(std::string(c.key) + " = \"" + c.value + "\" is refused: it takes ", 0), 0u) << errors;
        EXPECT_NE(errors.find("; the default stays ("), std::string::npos) << errors;
    }
}

TEST(Settings, TheLeastBoundsAndAnyWebAddressEndingInASlashAreTaken)
{
    core::Settings settings;
    std::string errors;
    settings.apply({{"page_memory_mb", "128"},
                    {"page_cpu_seconds", "1"},
                    {"page_script_deadline_ms", "100"},
                    {"page_load_deadline_ms", "100"},
                    {"request_timeout_ms", "100"},
                    {"base_url", "https://api.zentivo.example:8443/v1/"}},
                   &errors);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(settings.pageMemoryMB, 128);
    EXPECT_EQ(settings.pageCpuSeconds, 1);
    EXPECT_EQ(settings.pageScriptDeadlineMs, 100);
    EXPECT_EQ(settings.pageLoadDeadlineMs, 100);
    EXPECT_EQ(settings.requestTimeoutMs, 100);
    EXPECT_EQ(settings.baseURL, "https://api.zentivo.example:8443/v1/");

    // A refused value keeps the one given before it.
    settings.apply({{"page_memory_mb", "1"}}, &errors);
    EXPECT_EQ(settings.pageMemoryMB, 128);
    EXPECT_NE(errors.find("the value before it stays (128)"), std::string::npos) << errors;
}

// What the environment names out of range is refused as the app starts:
// logged, and kept for the app to say.
TEST(Settings, ValuesRefusedAtLoadAreLoggedAndKept)
{
    ::setenv("ZENTIVO_PAGE_MEMORY_MB", "1", 1);
    ::setenv("ZENTIVO_BASE_URL", "nonsense", 1);
    core::Log::startCapture();
    const auto settings = core::Settings::load();
    const auto logged = core::Log::captured();
    core::Log::stopCapture();
    ::unsetenv("ZENTIVO_PAGE_MEMORY_MB");
    ::unsetenv("ZENTIVO_BASE_URL");

    EXPECT_EQ(settings.pageMemoryMB, core::Settings{}.pageMemoryMB);
    EXPECT_EQ(settings.baseURL, core::Settings{}.baseURL);
    ASSERT_EQ(settings.refused.size(), 2u);
    EXPECT_EQ(settings.refused[0].rfind("base_url = \"nonsense\" is refused", 0), 0u) << settings.refused[0];
    EXPECT_EQ(settings.refused[1].rfind("page_memory_mb = \"1\" is refused", 0), 0u) << settings.refused[1];
    // The refused base address stops the app; the memory bound keeps its default.
    EXPECT_EQ(settings.stops, std::vector<std::string>{settings.refused[0]});
    EXPECT_EQ(logged,
              (std::vector<std::string>{"settings: " + settings.refused[0], "settings: " + settings.refused[1]}));
    EXPECT_TRUE(core::Settings::load().refused.empty());
}

// The resource folder must hold the screens' layouts: one without them
// stops the app by name as the settings load.
TEST(Settings, AResourceFolderWithoutLayoutsStopsTheAppByName)
{
    const auto folder = std::filesystem::temp_directory_path() / ("zentivo-resources-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "images");
    for (const std::string& resources : {std::string("/nonexistent/zentivo"), folder.string()}) {
        SCOPED_TRACE(resources);
        ::setenv("ZENTIVO_RESOURCES", resources.c_str(), 1);
        const auto settings = core::Settings::load();
        ::unsetenv("ZENTIVO_RESOURCES");
        ASSERT_EQ(settings.stops.size(), 1u);
        EXPECT_EQ(settings.stops[0].rfind("resources = \"" + resources + "\" is refused: ", 0), 0u)
            << settings.stops[0];
        EXPECT_EQ(settings.refused, settings.stops);
    }
    std::filesystem::create_directories(folder / "layouts");
    ::setenv("ZENTIVO_RESOURCES", folder.c_str(), 1);
    EXPECT_TRUE(core::Settings::load().stops.empty());
    ::unsetenv("ZENTIVO_RESOURCES");
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(core::Settings::load().stops.empty());
}

TEST(Settings, EnvironmentOverridesDefaults)
{
    ::setenv("ZENTIVO_SIGNATURE_PREFIX", "ab#12", 1);
    const auto settings = core::Settings::load();
    ::unsetenv("ZENTIVO_SIGNATURE_PREFIX");
    EXPECT_EQ(settings.signaturePrefix, "ab#12");
    EXPECT_EQ(core::Settings::load().signaturePrefix, core::Settings{}.signaturePrefix);
}

TEST(Settings, TheMakersWebHostsAreAListThatDecidesWhichPagesMayHaveTheToken)
{
    core::Settings settings;
    std::string errors;
    settings.apply({{"web_hosts", "m.zentivo.example, M2.Zentivo.example  act.zentivo.example"}}, &errors);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(settings.webHosts,
              (std::vector<std::string>{"m.zentivo.example", "M2.Zentivo.example", "act.zentivo.example"}));
    EXPECT_EQ(settings.asMap().at("web_hosts"), "m.zentivo.example,M2.Zentivo.example,act.zentivo.example");

    struct Page {
        const char* url;
        bool maker;
    };
    const Page pages[] = {
        {"http://m.zentivo.example/#/help", true},
        {"https://m2.zentivo.example:8443/active/index.php?x=1", true},
        {"HTTP://ACT.ZENTIVO.EXAMPLE/", true},
        {"http://m.zentivo.example.evil.example/", false},
        {"http://evil.example/?next=http://m.zentivo.example/", false},
        {"http://evil.example\\@m.zentivo.example/", false},
        {"http://m.zentivo.example /", false},
        {"tq:order", false},
        {"ftp://m.zentivo.example/", false},
        {"", false},
    };
    for (const auto& page : pages) {
        EXPECT_EQ(settings.isMakerWebPage(page.url), page.maker) << page.url;
    }

    settings.apply({{"web_hosts", ""}});
    EXPECT_FALSE(settings.isMakerWebPage("http://m.zentivo.example/"));
}

TEST(Settings, TheSecondMobileAndTheMainWebSitesAreTheMobileWebSiteUnlessSet)
{
    core::Settings settings;
    settings.apply({{"web_host", "http://m.zentivo.example/"}});
    EXPECT_EQ(settings.resolvedSecondWebHost(), "http://m.zentivo.example/");
    EXPECT_EQ(settings.resolvedMainWebHost(), "http://m.zentivo.example/");

    std::string errors;
    settings.apply(
        {{"second_web_host", "http://m2.zentivo.example/"}, {"main_web_host", "http://www.zentivo.example/"}}, &errors);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(settings.resolvedSecondWebHost(), "http://m2.zentivo.example/");
    EXPECT_EQ(settings.resolvedMainWebHost(), "http://www.zentivo.example/");
    EXPECT_EQ(settings.asMap().at("second_web_host"), "http://m2.zentivo.example/");
    EXPECT_EQ(settings.webHost, "http://m.zentivo.example/");
}

TEST(Settings, TheActivityHostsPagesAreTheOnesOnItsHostAndPortWhateverTheirPath)
{
    struct Page {
        const char* activityHost;
        const char* url;
        bool activity;
    };
    const Page pages[] = {
        {"http://Act.Zentivo.example:8080", "http://act.zentivo.example:8080/active/lottey/index.php", true},
        {"http://Act.Zentivo.example:8080", "HTTP://ACT.zentivo.example:8080/active/20151212/index.html", true},
        // Another port of the same host, or the scheme's default port.
        {"http://Act.Zentivo.example:8080", "http://act.zentivo.example:8081/active/index.html", false},
        {"http://Act.Zentivo.example:8080", "https://ACT.zentivo.example/active/20151212/index.html", false},
        {"http://Act.Zentivo.example:8080", "http://act.zentivo.example/active/index.html", false},
        // No port named: the scheme's default, written or not.
        {"http://act.zentivo.example", "http://act.zentivo.example/active/index.html", true},
        {"http://act.zentivo.example", "http://act.zentivo.example:80/active/index.html", true},
        {"http://act.zentivo.example", "http://act.zentivo.example:8080/active/index.html", false},
        {"http://act.zentivo.example", "https://act.zentivo.example/active/index.html", false},
        {"https://act.zentivo.example/", "https://act.zentivo.example:443/active/index.html", true},
        {"http://Act.Zentivo.example:8080", "http://act.zentivo.example.evil.example:8080/", false},
        {"http://Act.Zentivo.example:8080", "http://evil.example\\@act.zentivo.example:8080/", false},
        {"http://Act.Zentivo.example:8080", "http://evil.example/?next=http://act.zentivo.example:8080/", false},
        {"http://Act.Zentivo.example:8080", "javascript://act.zentivo.example:8080/", false},
        {"http://Act.Zentivo.example:8080", "", false},
    };
    for (const auto& page : pages) {
        core::Settings settings;
        settings.apply({{"activity_host", page.activityHost}});
        EXPECT_EQ(settings.isActivityWebPage(page.url), page.activity) << page.url << " with " << page.activityHost;
    }

    core::Settings settings;
    settings.apply({{"activity_host", "not an address"}});
    EXPECT_FALSE(settings.isActivityWebPage("http://act.zentivo.example/"));
}

} // namespace

namespace {

TEST(Settings, TheBankPageComesFromTheServicesHostAndPortUnlessHostsAreNamed)
{
    struct Case {
        const char* bankHosts; // nullptr: left at its default
        const char* url;
        bool bank;
    };
    const Case cases[] = {
        {nullptr, "http://API.zentivo.example/cmb/pay?no=1", true},
        {nullptr, "http://api.zentivo.example:80/cmb/pay", true},
        // Another port of the service's host is not the service.
        {nullptr, "http://api.zentivo.example:9000/cmb/pay", false},
        {nullptr, "https://api.zentivo.example/cmb/pay", false},
        {nullptr, "http://netpay.cmbchina.example/pay", false},
        {nullptr, "ftp://api.zentivo.example/pay", false},
        {nullptr, "javascript:alert(1)", false},
        {nullptr, "http://evil.example\\@api.zentivo.example/", false},
        {"netpay.cmbchina.example, m.cmbchina.example", "https://m.cmbchina.example/pay", true},
        {"netpay.cmbchina.example, m.cmbchina.example", "https://api.zentivo.example/cmb/pay", false},
    };
    for (const auto& c : cases) {
        core::Settings settings;
        settings.apply({{"base_url", "http://api.zentivo.example/"}});
        if (c.bankHosts) {
            settings.apply({{"bank_page_hosts", c.bankHosts}});
        }
        EXPECT_EQ(settings.isBankPage(c.url), c.bank) << c.url << " with " << (c.bankHosts ? c.bankHosts : "default");
    }
}

} // namespace

namespace {

struct HostEntryCase {
    const char* entries;
    const char* url;
    bool trusted;
};

class TrustedHostEntries : public testing::TestWithParam<HostEntryCase> {};

// The maker's web hosts and the bank's page hosts read their entries alike.
TEST_P(TrustedHostEntries, APortNamedInAnEntryMustBeThePagesPort)
{
    const auto& c = GetParam();
    core::Settings settings;
    std::string errors;
    settings.apply(
        {{"base_url", "http://api.zentivo.example/"}, {"web_hosts", c.entries}, {"bank_page_hosts", c.entries}},
        &errors);
    ASSERT_EQ(errors, "");
    EXPECT_EQ(settings.isMakerWebPage(c.url), c.trusted) << c.url << " on " << c.entries;
    EXPECT_EQ(settings.isBankPage(c.url), c.trusted) << c.url << " on " << c.entries;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrustedHostEntries,
    testing::Values(
        // A named port, written or the scheme's default.
        HostEntryCase{"m.cmbchina.example:8443", "https://m.cmbchina.example:8443/pay", true},
        HostEntryCase{"m.cmbchina.example:8443", "https://m.cmbchina.example/pay", false},
        HostEntryCase{"m.cmbchina.example:8443", "http://m.cmbchina.example:8080/pay", false},
        HostEntryCase{"m.cmbchina.example:443", "https://m.cmbchina.example/pay", true},
        HostEntryCase{"m.cmbchina.example:443", "https://m.cmbchina.example:443/pay", true},
        HostEntryCase{"m.cmbchina.example:443", "http://m.cmbchina.example/pay", false},
        HostEntryCase{"m.cmbchina.example:80", "http://m.cmbchina.example?x=1", true},
        HostEntryCase{"m.cmbchina.example:80", "http://m.cmbchina.example:8080/", false},
        // No port: any port of the host.
        HostEntryCase{"m.cmbchina.example", "http://m.cmbchina.example:9000/pay", true},
        HostEntryCase{"m.cmbchina.example", "https://m.cmbchina.example/pay", true},
        // Upper case on either side.
        HostEntryCase{"M.CmbChina.example:8080", "http://m.cmbchina.example:8080/", true},
        HostEntryCase{"m.cmbchina.example:8080", "HTTP://M.CMBCHINA.EXAMPLE:8080/", true},
        // An IPv6 address, in brackets.
        HostEntryCase{"[::1]:8080", "http://[::1]:8080/pay", true},
        HostEntryCase{"[::1]:8080", "http://[::1]/pay", false},
        HostEntryCase{"[::1]:8080", "http://[::2]:8080/pay", false},
        HostEntryCase{"[::1]", "http://[::1]:9000/pay", true},
        HostEntryCase{"[FE80::1]:8080", "http://[fe80::1]:8080/", true},
        // Several entries, each with its own port.
        HostEntryCase{"a.example:8080, b.example", "http://b.example:1/", true},
        HostEntryCase{"a.example:8080, b.example", "http://a.example:1/", false},
        // Addresses that only look alike, or whose port cannot be read.
        HostEntryCase{"m.cmbchina.example:8443", "https://m.cmbchina.example.evil.example:8443/", false},
        HostEntryCase{"m.cmbchina.example:8443", "https://m.cmbchina.example:8443@evil.example/", false},
        HostEntryCase{"m.cmbchina.example:8443", "https://evil.example/?next=https://m.cmbchina.example:8443/", false},
        HostEntryCase{"m.cmbchina.example:8443", "https://m.cmbchina.example:8443x/", false},
        HostEntryCase{"m.cmbchina.example:80", "http://m.cmbchina.example:99999999999999999999/", false},
        HostEntryCase{"m.cmbchina.example", "http://m.cmbchina.example:/", false},
        HostEntryCase{"m.cmbchina.example:8443", "ftp://m.cmbchina.example:8443/", false}));

TEST(Settings, AHostListWithAnEntryThatIsNoHostAndPortIsRefusedWhole)
{
    for (const char* key : {"web_hosts", "bank_page_hosts"}) {
        for (const char* bad : {"m.example:", "m.example:0", "m.example:65536", "m.example:80x", ":8080", "::1", "[::1",
                                "[::1]8080", "[]:80", "http://m.example"}) {
            core::Settings settings;
            settings.apply({{key, "m.example:8443 [::1]:8080"}});
            std::string errors;
            settings.apply({{key, std::string("good.example, ") + bad}}, &errors);
            EXPECT_NE(errors.find(key), std::string::npos) << key << " = " << bad;
            EXPECT_EQ(settings.asMap().at(key), "m.example:8443,[::1]:8080") << key << " = " << bad;
        }
    }
}

} // namespace
