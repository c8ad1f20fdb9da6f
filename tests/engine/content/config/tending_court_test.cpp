// Tended ground and the court: the hold off (-1) and 30 days kept until told, every key held, and
// mismatches at their element paths.
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// An empty document reports nothing, so what is compared here are the values the config is
// constructed with.
TEST(TendingCourt, WithoutTheSectionsTheHoldIsOff) {
    const auto read = test::readConfigText("{}");
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    EXPECT_TRUE(read.config.tending.empty());
    // By position: clockHoldHour, papersTitle, report, keepDays. Off has to be -1 because 0 is
    // itself a valid hour.
    EXPECT_EQ(read.config.court, (CourtConfig{-1, "", {}, 30}));
    EXPECT_EQ(ReportSection{}, (ReportSection{"", Condition{}, ""}));
}

TEST(TendingCourt, EveryKeySetReadsCleanAndIsHeld) {
    const auto read = test::readConfigText(test::configFixture("full_config.json"));
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    // All six members are strings, so a swapped pair would compile; six different values make it
    // show up here.
    EXPECT_EQ(read.config.tending,
              (std::vector<TendingRule>{{"grass", "mower", "stripe", "lawn.light", "mown", "front_lawn"}}));
    // Only var and gte are set. As the whole Condition is compared, a stray value in another of
    // its members would fail too.
    Condition mown;
    mown.var = "mown";
    mown.gte = 1;
    // Both integers differ from their starting values (17 against -1, 7 against 30), so a key that
    // was silently skipped could not pass.
    EXPECT_EQ(read.config.court,
              (CourtConfig{17, "The Evening Bell", {{"Town", mown, "Lawn mown: {mown} tiles."}}, 7}));
}

// The record type is deduced from the reader's signature. The counts beside the calls pin the
// number of rows, so a new field has to be entered here as well.
TEST(TendingCourt, NullsGiveOneErrorPerFieldInListOrder) {
    test::expectNullsReportInListOrder(&readTendingRule, "tending[0]");
    EXPECT_EQ(fieldInfosOf<TendingRule>().size(), 6u);
    test::expectNullsReportInListOrder(&readCourtConfig, "court");
    EXPECT_EQ(fieldInfosOf<CourtConfig>().size(), 4u);
    test::expectNullsReportInListOrder(&readReportSection, "court.report[0]");
    EXPECT_EQ(fieldInfosOf<ReportSection>().size(), 3u);
}

TEST(TendingCourt, RowsCarryTheirRangesFlagsAndReferences) {
    const auto rule = fieldInfosOf<TendingRule>();
    // A row left without omitIfDefault, like this one, is expected to have it off; the comparison
    // covers flags that are not named.
    EXPECT_EQ(rule[0], test::fieldInfo({.key = "tile", .label = "Ground (tile)", .required = true, .refKind = RefKind::Tile}));
    EXPECT_EQ(rule[2], test::fieldInfo({.key = "shape", .label = "Shape (decal art)", .required = true}));
    // The reference kind describes the field and is not checked on reading: an edge case below
    // stores "#00ff00" as a colour without a message.
    EXPECT_EQ(rule[3], test::fieldInfo({.key = "color", .label = "Colour", .refKind = RefKind::PaletteColour, .omitIfDefault = true}));
    const auto court = fieldInfosOf<CourtConfig>();
    // The minimum is -1, not 0, so that the off value lies inside the range.
    EXPECT_EQ(court[0], test::fieldInfo({.key = "clockHoldHour",
                                         .label = "The clock waits at (hour)",
                                         .min = -1,
                                         .max = 23,
                                         .help = "Until an endDay effect; -1: off",
                                         .omitIfDefault = true}));
    EXPECT_EQ(court[3], test::fieldInfo({.key = "keepDays", .label = "Days of papers kept", .min = 1, .max = 365, .omitIfDefault = true}));
    EXPECT_EQ(fieldInfosOf<ReportSection>()[1], test::fieldInfo({.key = "when", .label = "When", .omitIfDefault = true}));
    EXPECT_TRUE(isKnownTendingRuleKey("countVar"));
    EXPECT_TRUE(isKnownCourtConfigKey("papersTitle"));
    // A section's heading is keyed "section"; "title" therefore counts as unknown and draws a
    // warning in the edge cases.
    EXPECT_FALSE(isKnownReportSectionKey("title"));
}

TEST(TendingCourt, EdgeCases) {
    // Reading checks types, not ranges: hour 24 lies above the maximum of 23 and 0 days below the
    // minimum of 1, yet both are stored without a line.
    test::runConfigCases({
        {"an hour or a day count outside its range is stored",
         R"({"court": {"clockHoldHour": 24, "keepDays": 0}})",
         {},
         [](const GameConfig& c) { EXPECT_EQ(c.court, (CourtConfig{24, "", {}, 0})); }},
        {"-1 keeps the hold off",
         R"({"court": {"clockHoldHour": -1, "papersTitle": "Bell"}})",
         {},
         [](const GameConfig& c) { EXPECT_EQ(c.court.clockHoldHour, -1); }},
        {"a rule without tile or shape, a section without text, read without a word",
         R"({"tending": [{"tool": "mower"}, {"tile": "grass", "color": "#00ff00"}], "court": {"report": [{"section": "Town"}]}})",
         {},
         [](const GameConfig& c) {
             // Absent keys leave empty strings, even for tile and shape, which their rows mark as
             // required. The second rule starts fresh and does not inherit "mower" from the first.
             EXPECT_EQ(c.tending, (std::vector<TendingRule>{{"", "mower", "", "", "", ""}, {"grass", "", "", "#00ff00", "", ""}}));
             EXPECT_EQ(c.court.report, (std::vector<ReportSection>{{"Town", Condition{}, ""}}));
         }},
        {"tending given as an object leaves the list empty",
         R"({"tending": {"tile": "grass"}})",
         {"error: tending: expected an array, got object"},
         [](const GameConfig& c) { EXPECT_TRUE(c.tending.empty()); }},
        {"a report section whose when is null keeps the fresh condition",
         R"({"court": {"report": [{"when": null, "text": "Quiet day."}]}})",
         {"error: court.report[0].when: expected an object, got null"},
         [](const GameConfig& c) { EXPECT_EQ(c.court.report.at(0), (ReportSection{"", Condition{}, "Quiet day."})); }},
        {"a report section key title is a typo",
         R"({"court": {"report": [{"title": "News", "text": "x"}]}})",
         {"warning: court.report[0].title: unknown key, ignored (typo?)"},
         [](const GameConfig& c) { EXPECT_EQ(c.court.report.at(0).text, "x"); }},
        {"every member of a tending rule is an id; texts and integers of the court in list order",
         R"({"tending": [{"shape": 3, "zone": ["a"]}, "grass"],
             "court": {"keepDays": "30", "report": [{"when": {"is": 4}, "section": 1}], "papersTitle": false, "clockHoldHour": 25.5}})",
         {"error: tending[0].shape: expected an id string, got number",
          "error: tending[0].zone: expected an id string, got array", "error: tending[1]: expected an object, got string",
          "error: court.clockHoldHour: expected an integer, got number",
          "error: court.papersTitle: expected a string, got boolean",
          "error: court.report[0].section: expected a string, got number",
          "error: court.report[0].when.is: expected a string, got number",
          "error: court.keepDays: expected an integer, got string"},
         [](const GameConfig& c) {
             // The second element is the string "grass": it is reported but still appended, so the
             // list keeps the document's length.
             EXPECT_EQ(c.tending.size(), 2u);
             // 25.5 is a JSON number but no integer, so it is refused, not rounded, and the hold
             // stays off.
             EXPECT_EQ(c.court.clockHoldHour, -1);
             // The fresh value and the quoted "30" look alike here; the expected error line is
             // what shows that the string was not converted. That line comes last although
             // keepDays stands first in the court object, because fields are read in list order.
             EXPECT_EQ(c.court.keepDays, 30);
         }},
    });
}

}  // namespace
}  // namespace bw
