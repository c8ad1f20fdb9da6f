#include "platform/path_text.hpp"
#include "platform/result.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PathText, RoundTripsBytes) {
    const std::string name = "games/caf\xC3\xA9/\xFF odd";
    EXPECT_EQ(bw::platform::pathToUtf8(bw::platform::utf8ToPath(name)), name);
}

TEST(PathText, Utf8Validity) {
    struct Case { const char* name; std::string text; bool valid; };
    const Case cases[] = {
        {"ascii", "plain", true},
        {"two bytes", "\xC3\xA9", true},
        {"four bytes", "\xF0\x9F\x8E\xAE", true},
        {"lone continuation", "\x80", false},
        {"overlong slash", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"truncated at end", "ab\xE2\x82", false},
        {"latin-1 byte", "caf\xE9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(bw::platform::isValidUtf8(c.text), c.valid) << c.name;
}

TEST(Result, CarriesValueOrMessage) {
    bw::Result<int> good = 7;
    bw::Result<int> bad = bw::fail("the manifest isn't JSON");
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, 7);
    EXPECT_TRUE(good.error().empty());
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "the manifest isn't JSON");
    bw::Status passed = bad.failure();
    EXPECT_EQ(passed.error(), "the manifest isn't JSON");
    EXPECT_TRUE(bw::Status{});
}

}  // namespace
