// Game-id, version and path rules, version order, sibling URLs and size texts.
#include "launcher/rules.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace bw::launcher;

namespace {

// Table tests for functions that turn text or numbers into an answer without files or network. The
// yes-or-no rules share one row type and one checking loop, while version parsing, version order,
// URLs and size texts have tables of their own. The loops use EXPECT, so one wrong row doesn't
// hide the rows after it. Many rows sit in pairs on both sides of a limit, so moving a limit means
// changing both.
struct RuleCase {
    std::string text;
    bool valid;
};

// The rule comes in as a function and its name as separate text, because a failure message can't
// get the name from the function.
void checkRule(const char* name, const std::function<bool(std::string_view)>& rule,
               const std::vector<RuleCase>& cases) {
    for (const RuleCase& c : cases) EXPECT_EQ(rule(c.text), c.valid) << name << " of '" << c.text << "'";
}

// Allowed are lower-case letters, digits, '_' and '-', in any position, with 1 to 40 bytes in all.
TEST(Rules, GameIds) {
    checkRule("isValidGameId", isValidGameId,
              {{"game", true},
               {"a_b-c9", true},
               {"-", true},
               {"_x_", true},
               {std::string(40, 'a'), true},
               {std::string(41, 'a'), false},
               {"", false},
               {"My_Game", false},
               {"game.one", false},
               {"two words", false},
               {"caf\xc3\xa9", false},
               {"a/b", false}});
}

// A version starts with a digit and has at most 32 bytes: "1" and 31 zeros pass, one more zero
// fails. No piece between dots may be empty, which also rules out a final dot, yet a final '-' is
// accepted.
TEST(Rules, Versions) {
    checkRule("isValidVersion", isValidVersion,
              {{"1", true},
               {"1.1.0", true},
               {"2-beta", true},
               {"1.0.0-rc.1", true},
               {"1.2-", true},
               {"1" + std::string(31, '0'), true},
               {"1" + std::string(32, '0'), false},
               {"", false},
               {"release1", false},
               {"1..2", false},
               {"1.", false},
               {"1.2.", false},
               {"1.0 beta", false},
               {"1.2_3", false},
               {"1.0/2", false},
               {"1.\xc3\xa9", false}});
}

TEST(Rules, PathSegments) {
    // Only "." and ".." are refused as dot names; "..." passes. The length 8 given for the text
    // with a zero byte is needed, since without it the string would end after "nul".
    checkRule("isSafePathSegment", isSafePathSegment,
              {{"game.exe", true},
               {"...", true},
               {"caf\xc3\xa9.txt", true},
               {"trailing. ", true},
               {"con", true},
               {std::string(200, 'x'), true},
               {std::string(201, 'x'), false},
               {"", false},
               {".", false},
               {"..", false},
               {"tab\there", false},
               {std::string("nul\0byte", 8), false},
               {"a:b", false},
               {"a\\b", false},
               {"a/b", false},
               {"q\"", false},
               {"*", false},
               {"<", false},
               {">", false},
               {"?", false},
               {"|", false}});
}

TEST(Rules, RelativePaths) {
    const std::string piece(99, 'p');  // four pieces and three slashes: 399 bytes
    // One added "x" makes 400 bytes, the longest accepted path; "xy" makes 401. The last piece is
    // then 101 bytes, well under the 200 a segment may have, so it is the total that refuses it.
    checkRule("isSafeRelativePath", isSafeRelativePath,
              {{"bin/game.exe", true},
               {"game", true},
               {piece + "/" + piece + "/" + piece + "/" + piece + "x", true},
               {piece + "/" + piece + "/" + piece + "/" + piece + "xy", false},
               {"", false},
               {"/bin/game.exe", false},
               {"bin/", false},
               {"bin//game.exe", false},
               {"../game.exe", false},
               {"bin/./game.exe", false},
               {"bin/..", false},
               {"..\\game.exe", false},
               {"C:/game.exe", false}});
}

// Each piece between dots becomes its leading digits as a number, 0 if there are none, and the
// rest as text. Parsing has no failure: even "" gives one part, and texts that isValidVersion
// refuses are split too.
TEST(Rules, ParseVersionKeepsEveryPart) {
    struct Case {
        std::string text;
        std::vector<VersionPart> parts;
    };
    const Case cases[] = {
        {"", {{0, ""}}},
        {"1.", {{1, ""}, {0, ""}}},
        {"1.10-rc2", {{1, ""}, {10, "-rc2"}}},
        {"beta", {{0, "beta"}}},
        {"007x9", {{7, "x9"}}},
        // 20 digits wrap modulo 2^64: 18446744073709551616 is 2^64.
        {"18446744073709551616", {{0, ""}}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseVersion(c.text), c.parts) << c.text;
}

TEST(Rules, CompareVersions) {
    struct Case {
        const char *a, *b;
        int want;
    };
    // Parts compare by number first, then by text, where no text ranks above some text. Missing
    // parts count as 0 without text, so "1.0" against "1.0.0-beta" compares an empty text with
    // "-beta" in the third part and wins. As signed characters, 0xc3 would be -61 and sort below
    // 'z', which is 122.
    const Case cases[] = {
        {"1.1.0", "1.1.0", 0},
        {"1.1.0", "1.1", 0},
        {"1.2", "1.2.0", 0},
        {"1.1.1", "1.1.0", 1},
        {"1.10", "1.9", 1},
        {"10.0", "9.9", 1},
        {"1.1.0", "1.1.0-beta", 1},
        {"1.1.0-beta", "1.1.0", -1},
        {"1.0", "1.0.0-beta", 1},
        {"2.0-beta", "2.0-alpha", 1},
        {"1.0.1-x", "1.0", 1},
        {"1.0-rc", "1.0-rc2", -1},  // a prefix ranks lower
        {"1.0-\xc3\xa9", "1.0-z", 1},  // bytes compare unsigned
        {"18446744073709551615", "1", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compareVersions(c.a, c.b), c.want) << c.a << " vs " << c.b;
        // Each pair is also compared the other way round, which must give exactly the opposite
        // sign.
        EXPECT_EQ(compareVersions(c.b, c.a), -c.want) << c.b << " vs " << c.a;
    }
}

// Everything after the last slash of the whole text is replaced, and a query isn't treated apart:
// in "m.json?x=a/b" only the "b" goes. Without a slash the name alone is left.
TEST(Rules, SiblingUrl) {
    struct Case {
        const char *base, *name, *want;
    };
    const Case cases[] = {
        {"a/b/c.json", "d.zip", "a/b/d.zip"},
        {"c.json", "d.zip", "d.zip"},
        {"https://site/dir/latest.json", "game.zip", "https://site/dir/game.zip"},
        {"https://site/dir/", "game.zip", "https://site/dir/game.zip"},
        {"https://site/m.json?x=a/b", "g.zip", "https://site/m.json?x=a/g.zip"},
    };
    for (const Case& c : cases) EXPECT_EQ(siblingUrl(c.base, c.name), c.want) << c.base;
}

// Units are powers of 1000, and the unit is chosen before rounding: 999999 is still below a
// million, so it shows as "1000 KB" and not "1.0 MB". Bytes and KB have no decimals, MB and GB
// have one.
TEST(Rules, FormatBytes) {
    struct Case {
        std::uint64_t bytes;
        const char* want;
    };
    const Case cases[] = {
        {0, "0 bytes"},
        {1, "1 bytes"},
        {999, "999 bytes"},
        {1000, "1 KB"},
        {1500, "2 KB"},
        {999999, "1000 KB"},
        {1000000, "1.0 MB"},
        {999999999, "1000.0 MB"},
        {1500000000, "1.5 GB"},
        {UINT64_MAX, "18446744073.7 GB"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatBytes(c.bytes), c.want) << c.bytes;
}

}  // namespace
