/*
 * Checks which addresses may be opened and what opening does in headless mode, where an accepted
 * address is recorded and logged while a refused one leaves only an error. The record is reached
 * through static calls and may already hold entries, so the tests compare its size with a count
 * taken before the call.
 */
#include "engine/platform/WebAddress.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

TEST(WebAddressTest, OnlyPlainHttpAndHttpsAddressesWithAHostAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme may be in upper case. A port alone doesn't count as a host, and a space, tab or
    // newline gets the address refused, even at its very start or end.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/a?b=c#d", true},
        {"https://user@example.com:8443/p", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"example.com", false},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:443/", false},
        {"https://exa mple.com", false},
        {"https://example.com\n--new-window", false},
        {"https://example.com\t", false},
        {" https://example.com", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebAddress::IsAllowed(c.url), c.allowed) << '"' << c.url << '"';
}

TEST(WebAddressTest, HeadlessTheAddressIsRecordedAndLoggedInsteadOfOpened) {
    WebAddress::SetHeadless(true);
    const std::size_t before = WebAddress::Opened().size();
    LogCapture log;
    EXPECT_TRUE(WebAddress::Open("https://example.com/privacy"));
    ASSERT_EQ(WebAddress::Opened().size(), before + 1);
    EXPECT_EQ(WebAddress::Opened().back(), "https://example.com/privacy");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Opening web address https://example.com/privacy");
}

TEST(WebAddressTest, ARefusedAddressIsNeitherOpenedNorRecordedAndItsControlCharactersNeverReachTheLog) {
    WebAddress::SetHeadless(true);
    const std::size_t before = WebAddress::Opened().size();
    LogCapture log;
    // Written out as it is, the newline would start a second log line that looks genuine, so the
    // single error must not contain it.
    EXPECT_FALSE(WebAddress::Open("file:///etc/passwd\nINFO: fake line"));
    EXPECT_EQ(WebAddress::Opened().size(), before);
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find('\n'), std::string::npos);
    EXPECT_NE(errors[0].find("Refusing to open web address"), std::string::npos);
}

} // namespace
} // namespace Engine::Testing
