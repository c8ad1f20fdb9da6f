// Shortening dash texts byte by byte: to a width, and with two dots. The metrics font draws every
// character 6 wide (and a stray byte of a cut character as one '?', 6 wide too).
#include <gtest/gtest.h>

#include "engine/scene/hud/dash_text_fit.hpp"
#include "tests/engine/scene/hud/hud_fixture.hpp"

namespace bw {
namespace {

struct FitCase {
    const char* why;
    const char* text;
    float width;
    const char* want;
};

TEST(DashTextFit, TrimToWidthDropsBytesUntilItFitsOrOneIsLeft) {
    const FitCase cases[] = {
        {"fits", "SHOVEL", 36, "SHOVEL"},
        {"one byte too wide", "SHOVEL", 35, "SHOVE"},
        {"down to what fits", "PNEUMATIC DRILL", 30, "PNEUM"},
        {"never below one byte", "PNEUMATIC", 1, "P"},
        {"one byte is never shortened", "W", 0, "W"},
        {"empty", "", 0, ""},
    };
    test::HudRun run;
    for (const FitCase& c : cases) EXPECT_EQ(trimToWidth(run.theme, c.text, c.width), c.want) << c.why;
}

TEST(DashTextFit, FitWithEllipsisShortensToTheDotsOrKeepsThreeBytes) {
    const FitCase cases[] = {
        {"fits whole, no dots", "MAIN LINE", 54, "MAIN LINE"},
        {"9 bytes, room for 4 and the dots", "MAIN LINE", 36, "MAIN.."},
        {"never fewer than 3 bytes", "MAIN LINE", 6, "MAI.."},
        {"3 bytes too wide: dots added, nothing removed", "ABC", 12, "ABC.."},
    };
    test::HudRun run;
    for (const FitCase& c : cases) EXPECT_EQ(fitWithEllipsis(run.theme, c.text, c.width), c.want) << c.why;
}

TEST(DashTextFit, CutsFallBetweenBytesEvenInsideACharacter) {
    // With a 12-wide "é", its first byte alone (a '?', 6 wide) fits where the whole "é" doesn't.
    test::HudRun run;
    for (Glyph& g : run.font.regular.glyphs) {
        if (g.codepoint == 0xE9) g.advance = 12;
    }
    EXPECT_EQ(trimToWidth(run.theme, "A\xC3\xA9Z", 12), "A\xC3");
    EXPECT_EQ(fitWithEllipsis(run.theme, "A\xC3\xA9\xC3\xA9\xC3\xA9", 36), "A\xC3\xA9\xC3..");
}

TEST(DashTextFit, WithoutAFontTextsStayWhole) {
    test::HudRun run;
    run.noFont();
    EXPECT_EQ(trimToWidth(run.theme, "PNEUMATIC DRILL", 1), "PNEUMATIC DRILL");
    EXPECT_EQ(fitWithEllipsis(run.theme, "PNEUMATIC DRILL", 1), "PNEUMATIC DRILL");
}

TEST(DashTextFit, ALongNameIsShortenedInOnePass) {
    // A quadratic shortening would measure this 200000-byte name 200000 times.
    test::HudRun run;
    const std::string name(200000, 'x');
    EXPECT_EQ(trimToWidth(run.theme, name, 60), std::string(10, 'x'));
    EXPECT_EQ(fitWithEllipsis(run.theme, name, 60), std::string(8, 'x') + "..");
}

}  // namespace
}  // namespace bw
