/*
 * Pins down which addresses are accepted and what reaches the opener. The first test runs a table
 * through is_openable_url alone, so nothing is started; the second installs a recording opener and
 * checks that just the accepted address arrives.
 */
#include "platform/process/open_url.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(OpenUrl, OnlyWebAndFtpAddressesWithAHost)
{
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"http://example.org/a b", false},
        {"http://example.org/x?y=1", true},
        {"HTTPS://example.org", true},
        {"ftp://files.example.org/pub", true},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"http://-oProxyCommand=x", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:a@example.org", false},
        {"example.org", false},
        {"http://example.org/\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::is_openable_url(c.url), c.openable) << c.url;
}

TEST(OpenUrl, TheOpenerGetsTheAddressAsItIs)
{
    std::vector<std::string> opened;
    platform::set_url_opener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    EXPECT_TRUE(platform::open_url("https://example.org/p?q=1&r=2"));
    EXPECT_FALSE(platform::open_url("file:///bin/sh"));
    // The recording opener refers to a local vector, so it must be gone before the test returns.
    platform::set_url_opener(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org/p?q=1&r=2");
}

}  // namespace
