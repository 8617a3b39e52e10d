#include "platform/core/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Settings, FileValuesOverrideDefaultsAndUnknownKeysAreReported)
{
    core::Settings settings;
    std::string errors;
    settings.apply({{"base_url", "http://127.0.0.1:9/"}, {"request_timeout_ms", "250"}, {"weibo_debug", "off"},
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

TEST(Settings, TheActivityHostsPagesAreTheOnesOnItsHostWhateverTheirPathOrPort)
{
    core::Settings settings;
    settings.apply({{"activity_host", "http://Act.Zentivo.example:8080"}});

    struct Page {
        const char* url;
        bool activity;
    };
    const Page pages[] = {
        {"http://act.zentivo.example:8080/active/lottey/index.php", true},
        {"https://ACT.zentivo.example/active/20151212/index.html", true},
        {"http://act.zentivo.example.evil.example/", false},
        {"http://evil.example\\@act.zentivo.example/", false},
        {"http://evil.example/?next=http://act.zentivo.example/", false},
        {"javascript://act.zentivo.example/", false},
        {"", false},
    };
    for (const auto& page : pages) {
        EXPECT_EQ(settings.isActivityWebPage(page.url), page.activity) << page.url;
    }

    settings.apply({{"activity_host", "not an address"}});
    EXPECT_FALSE(settings.isActivityWebPage("http://act.zentivo.example/"));
}

} // namespace

namespace {

TEST(Settings, TheBankPageComesFromTheServicesHostUnlessHostsAreNamed)
{
    struct Case {
        const char* bankHosts; // nullptr: left at its default
        const char* url;
        bool bank;
    };
    const Case cases[] = {
        {nullptr, "https://API.zentivo.example/cmb/pay?no=1", true},
        {nullptr, "http://api.zentivo.example:9000/cmb/pay", true},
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
