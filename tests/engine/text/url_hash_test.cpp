/*
 * Checks SHA-256 against known digests, then URL splitting, query decoding, percent escaping and
 * the recognition of IP address text. Malformed URLs must give no value rather than a partly
 * filled one.
 */
#include <gtest/gtest.h>

#include "engine/text/sha256.h"
#include "engine/text/url.h"

using namespace engine;

TEST(Sha256Test, KnownDigests) {
    EXPECT_EQ(Sha256::HexDigest(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::HexDigest("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256::HexDigest("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    Sha256 s;
    // One million letters arrive in pieces of 1000 bytes. As 1000 is not a multiple of the 64-byte
    // block, Update has to carry a partial block from call to call.
    for (int i = 0; i < 1000; ++i) s.Update(std::string(1000, 'a'));
    auto d = s.Finish();
    EXPECT_EQ(d[0], 0xcd);
    EXPECT_EQ(d[31], 0xd0);
}

TEST(UrlTest, ParseAndQuery) {
    auto u = Url::Parse("HTTPS://user@example.com:8080/a/b?x=1&name=J%C3%B6rg+K&flag&empty=#top");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->scheme, "https");
    EXPECT_EQ(u->userInfo, "user");
    EXPECT_EQ(u->host, "example.com");
    EXPECT_EQ(u->port, 8080);
    EXPECT_EQ(u->path, "/a/b");
    EXPECT_EQ(u->fragment, "top");
    auto q = u->QueryParameters();
    // The query has four pieces but gives three pairs, so the bare "flag" and "empty=" are not
    // both kept.
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[1], (std::pair<std::string, std::string>{"name", "J\xC3\xB6rg K"}));
    EXPECT_EQ(q[2].second, "");
    auto v6 = Url::Parse("http://[::1]:80/");
    ASSERT_TRUE(v6);
    EXPECT_EQ(v6->host, "::1");
    EXPECT_TRUE(Url::Parse("file:///tmp/a b.html"));
    for (const char* bad : {"", "example.com/x", "://x", "http://", "http://h:99999/", "http://h:8a/", "1http://h"}) {
        EXPECT_FALSE(Url::Parse(bad)) << bad;
    }
}

TEST(UrlTest, EscapingAndAddresses) {
    EXPECT_EQ(UrlEscape("Varnolt - Feedback"), "Varnolt+-+Feedback");
    EXPECT_EQ(UrlEscape("a+b&c=\xC3\xA9\n"), "a%2Bb%26c%3D%C3%A9%0A");
    // Broken escapes stay as they are: "%zz" has no hex digits and "%4" ends too early. The true
    // argument turns "+" into a blank, which the round trip below needs.
    EXPECT_EQ(UrlUnescape("a%2Bb+c%zz%4", true), "a+b c%zz%4");
    EXPECT_EQ(UrlUnescape(UrlEscape("round trip: 100% +ok"), true), "round trip: 100% +ok");
    EXPECT_EQ(FileUrl("/data/my page.html"), "file:///data/my%20page.html");
    EXPECT_EQ(ParseIpFamily("192.168.0.1"), IpFamily::IPv4);
    EXPECT_EQ(ParseIpFamily("2001:db8::1"), IpFamily::IPv6);
    EXPECT_EQ(ParseIpFamily("256.1.1.1"), IpFamily::None);
    EXPECT_EQ(ParseIpFamily("\"1.2.3.4\""), IpFamily::None);
}
