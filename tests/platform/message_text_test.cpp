// Cutting long names for messages: short ones stay whole, long ones lose their end but never half
// a character.
#include "platform/message_text.hpp"

#include <gtest/gtest.h>

#include "platform/path_text.hpp"

namespace bw::platform {
namespace {

TEST(QuotedName, CutsLongNamesOnACharacterBoundary) {
    const std::string a159(159, 'a');
    struct Case {
        const char* what;
        std::string name;
        std::string quoted;
    };
    const Case cases[] = {
        {"short", "game/data.pak", "game/data.pak"},
        {"exactly the limit", std::string(160, 'a'), std::string(160, 'a')},
        {"one byte over", std::string(161, 'a'), std::string(160, 'a') + "..."},
        {"two-byte character across the cut", a159 + "\xc3\xa9" + "zz", a159 + "..."},
        {"two-byte character ending at the cut", std::string(158, 'a') + "\xc3\xa9" + "zz",
         std::string(158, 'a') + "\xc3\xa9..."},
        {"four-byte character across the cut", std::string(157, 'a') + "\xf0\x9f\x8e\xb2" + "z",
         std::string(157, 'a') + "..."},
        {"three-byte character across the cut", a159 + "\xe2\x80\xa6" + "z", a159 + "..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quotedName(c.name), c.quoted) << c.what;
        EXPECT_TRUE(isValidUtf8(quotedName(c.name))) << c.what;
    }
    // Bytes that aren't UTF-8 at all are still cut near the limit.
    const std::string continuation(1000, '\x80');
    EXPECT_GE(quotedName(continuation).size(), 157u + 3);
    EXPECT_LE(quotedName(continuation).size(), 160u + 3);
}

}  // namespace
}  // namespace bw::platform
