// The neighbourhood and facility dashboards: a lawn of one tile and the four captions until told,
// their noticeboard and tannoy as dashboard alerts, every key held, and mismatches at their paths.
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// Each test feeds JSON text through the config reader and compares two results: the diagnostic
// lines, exactly and in order, and the values left in the config structs. The first two read an
// absent and a complete section, the next two check the field lists the readers and key lookups
// share, and the last runs a table of small malformed or unusual inputs. A refused value costs one
// line and leaves its field at the default, so the struct comparisons also pin the defaults.
TEST(NeighbourhoodFacility, WithoutTheSectionsOnlyTheLawnAndCaptionsAreSet) {
    const auto read = test::readConfigText("{}");
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    // The braces fill members in declaration order: address, lawn, lawnMax, appeal, neighbours,
    // notices. A member inserted in the middle shifts the values after it, so the initialisers
    // here must move with the struct.
    EXPECT_EQ(read.config.neighbourhood, (NeighbourhoodConfig{"", "", 1, "", {}, {}}));
    // A default-constructed struct is checked first and then compared with what was read. A
    // failure in the captions points at the struct's defaults, while a failure in the later
    // comparison means that reading changed something.
    FacilityConfig facility;
    EXPECT_EQ((std::vector<std::string>{facility.debtLabel, facility.sentenceLabel, facility.sentenceUnit,
                                        facility.alertLabel}),
              (std::vector<std::string>{"DEBT", "SENTENCE", "D", "SEC"}));
    EXPECT_EQ(read.config.facility, facility);
    // The empty style is a real choice: the help text of its row gives it the cell-door plate.
    EXPECT_EQ(facility.style, "");
    EXPECT_TRUE(facility.schedule.empty());
}

TEST(NeighbourhoodFacility, EveryKeySetReadsCleanAndIsHeld) {
    // The ship tests read this same fixture and compare their section in full, so an edit to it
    // can break both files.
    const auto read = test::readConfigText(test::configFixture("full_config.json"));
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    // Set by member name on a default Condition, so the expectation doesn't depend on where var
    // and lte stand among its members.
    Condition lowAppeal;
    lowAppeal.var = "appeal";
    lowAppeal.lte = 5;
    // The neighbour's values run id, name, mood, met, and the notice's run condition, text,
    // urgent. Mood and met hold different variable names, so swapping the two would show.
    EXPECT_EQ(read.config.neighbourhood,
              (NeighbourhoodConfig{"12 Elm Row", "lawn_mown", 48, "appeal",
                                   {{"mrs_pike", "Mrs Pike", "pike_mood", "pike_met"}},
                                   {{lowAppeal, "Mow the lawn.", true}}}));
    Condition lockdown;
    lockdown.var = "sec_alert";
    lockdown.gte = 80;
    // Thirteen values in list order, with the alert variable at index 6, the style at 8 and the
    // captions from 9 to 12. The four captions differ from DEBT, SENTENCE, D and SEC, so a caption
    // key that was not read would show. The time 730 is half past seven as an HHMM integer.
    EXPECT_EQ(read.config.facility,
              (FacilityConfig{"A-1047", "C4", {{730, "Breakfast"}}, "debt_owed", "days_left",
                              {{"Guards", "guard_rep", true}}, "sec_alert", {{lockdown, "Lockdown.", true}},
                              "broadcast", "OWED", "TIME", "DAYS", "LAMP"}));
}

TEST(NeighbourhoodFacility, NullsGiveOneErrorPerFieldInListOrder) {
    // The record type is deduced from the reader's signature, which works only while the reader's
    // name isn't overloaded. The path is just the prefix for the messages: the reader is called
    // directly, so no enclosing array has to exist.
    test::expectNullsReportInListOrder(&readNeighbourhoodConfig, "neighbourhood");
    // The null check derives its expected errors from the same field list that it tests, so a row
    // missing from that list would go unnoticed there. The count closes this gap and has to change
    // whenever a field is added or removed.
    EXPECT_EQ(fieldInfosOf<NeighbourhoodConfig>().size(), 6u);
    test::expectNullsReportInListOrder(&readNeighbour, "neighbourhood.neighbours[0]");
    EXPECT_EQ(fieldInfosOf<Neighbour>().size(), 4u);
    test::expectNullsReportInListOrder(&readFacilityConfig, "facility");
    EXPECT_EQ(fieldInfosOf<FacilityConfig>().size(), 13u);
    test::expectNullsReportInListOrder(&readScheduleEntry, "facility.schedule[0]");
    EXPECT_EQ(fieldInfosOf<ScheduleEntry>().size(), 2u);
    test::expectNullsReportInListOrder(&readFacilityMeter, "facility.meters[0]");
    EXPECT_EQ(fieldInfosOf<FacilityMeter>().size(), 3u);
}

TEST(NeighbourhoodFacility, RowsCarryTheirRangesFlagsAndReferences) {
    const auto street = fieldInfosOf<NeighbourhoodConfig>();
    // The row expects a lower bound and no upper one. Rows are picked by index, so reordering the
    // list breaks these checks even if each row is unchanged.
    EXPECT_EQ(street[2], test::fieldInfo({.key = "lawnMax", .label = "Lawn (tiles)", .min = 1, .omitIfDefault = true}));
    EXPECT_EQ(street[5], test::fieldInfo({.key = "notices", .label = "Noticeboard", .omitIfDefault = true}));
    EXPECT_EQ(fieldInfosOf<Neighbour>()[3], test::fieldInfo({.key = "met",
                                                             .label = "Met (variable)",
                                                             .refKind = RefKind::WorldVariable,
                                                             .help = "Shown once >= 1; empty: always",
                                                             .omitIfDefault = true}));
    const auto facility = fieldInfosOf<FacilityConfig>();
    EXPECT_EQ(facility[6], test::fieldInfo({.key = "alert",
                                            .label = "Security attention (variable)",
                                            .refKind = RefKind::WorldVariable,
                                            .help = "0..100: the lamp",
                                            .omitIfDefault = true}));
    EXPECT_EQ(facility[8], test::fieldInfo({.key = "style",
                                            .label = "Style",
                                            .help = "'': the cell-door plate; 'broadcast': a 1987 broadcast graphic",
                                            .omitIfDefault = true}));
    EXPECT_EQ(facility[12], test::fieldInfo({.key = "alertLabel", .label = "Lamp label", .omitIfDefault = true}));
    // The bounds describe a clock time packed into one integer, hours times 100 plus minutes: 7:30
    // is 730 and the last minute of the day is 2359.
    EXPECT_EQ(fieldInfosOf<ScheduleEntry>()[0], test::fieldInfo({.key = "at", .label = "At (HHMM)", .min = 0, .max = 2359}));
    EXPECT_EQ(fieldInfosOf<FacilityMeter>()[1],
              test::fieldInfo({.key = "var", .label = "Variable", .refKind = RefKind::WorldVariable, .help = "0..100"}));
    EXPECT_TRUE(isKnownNeighbourhoodConfigKey("appeal"));
    EXPECT_TRUE(isKnownNeighbourKey("mood"));
    EXPECT_TRUE(isKnownFacilityConfigKey("sentenceUnit"));
    EXPECT_TRUE(isKnownScheduleEntryKey("at"));
    // The same key appears in the edge cases, where it draws the typo warning.
    EXPECT_FALSE(isKnownFacilityMeterKey("high"));
}

TEST(NeighbourhoodFacility, EdgeCases) {
    // Each entry gives a name, the JSON, the exact lines expected and a check on the config, which
    // may be left out as in the last entry. Errors follow the field lists and not the order of the
    // JSON: that last entry writes facility first and debt before number, yet the neighbourhood
    // lines lead and number comes before debt.
    test::runConfigCases({
        {"lawnMax 0 and a time of 2400 are stored as read",
         R"({"neighbourhood": {"lawnMax": 0}, "facility": {"schedule": [{"at": 2400}]}})",
         {},
         [](const GameConfig& c) {
             // The ranges in the field rows aren't applied while reading: 0 lies below the minimum
             // of 1 and 2400 above 2359, yet both are kept without a line.
             EXPECT_EQ(c.neighbourhood.lawnMax, 0);
             EXPECT_EQ(c.facility.schedule.at(0).at, 2400);
         }},
        {"lawnMax 2.5 is no integer",
         R"({"neighbourhood": {"lawnMax": 2.5}})",
         {"error: neighbourhood.lawnMax: expected an integer, got number"},
         [](const GameConfig& c) { EXPECT_EQ(c.neighbourhood.lawnMax, 1); }},
        {"a neighbour that is a string is still appended, empty",
         R"({"neighbourhood": {"neighbours": ["Mrs Pike", {"name": "Bo"}]}})",
         {"error: neighbourhood.neighbours[0]: expected an object, got string"},
         [](const GameConfig& c) {
             // A neighbour without met keeps it empty: always shown.
             EXPECT_EQ(c.neighbourhood.neighbours, (std::vector<Neighbour>{{}, {"", "Bo", "", ""}}));
         }},
        {"notices given as an object leave the board empty",
         R"({"neighbourhood": {"notices": {"text": "Fete"}}})",
         {"error: neighbourhood.notices: expected an array, got object"},
         [](const GameConfig& c) { EXPECT_TRUE(c.neighbourhood.notices.empty()); }},
        {"an empty caption replaces its default; a number keeps it",
         R"({"facility": {"debtLabel": "", "sentenceLabel": 5}})",
         {"error: facility.sentenceLabel: expected a string, got number"},
         [](const GameConfig& c) {
             // An empty string is still a string, so it overwrites DEBT. The 5 has the wrong type
             // and is refused, which leaves SENTENCE.
             EXPECT_EQ(c.facility.debtLabel, "");
             EXPECT_EQ(c.facility.sentenceLabel, "SENTENCE");
         }},
        {"debtLabel given as a number keeps DEBT",
         R"({"facility": {"debtLabel": 1}})",
         {"error: facility.debtLabel: expected a string, got number"},
         [](const GameConfig& c) { EXPECT_EQ(c.facility.debtLabel, "DEBT"); }},
        {"a time written as text stays 0",
         R"({"facility": {"schedule": [{"at": "07:30", "label": "Breakfast"}]}})",
         {"error: facility.schedule[0].at: expected an integer, got string"},
         [](const GameConfig& c) { EXPECT_EQ(c.facility.schedule, (std::vector<ScheduleEntry>{{0, "Breakfast"}})); }},
        {"bad given as 1 stays false; a meter key high is a typo",
         R"({"facility": {"meters": [{"label": "Guards", "bad": 1, "high": true}]}})",
         {"error: facility.meters[0].bad: expected true or false, got number",
          "warning: facility.meters[0].high: unknown key, ignored (typo?)"},
         [](const GameConfig& c) { EXPECT_EQ(c.facility.meters, (std::vector<FacilityMeter>{{"Guards", "", false}})); }},
        {"any style text is kept",
         R"({"facility": {"style": "neon"}})",
         {},
         [](const GameConfig& c) { EXPECT_EQ(c.facility.style, "neon"); }},
        {"the tannoy reads as dashboard alerts at its path",
         R"({"facility": {"notices": [{"text": "Lights out.", "when": {"stat": "hour", "gte": 22}}, {"urgent": "no"}]}})",
         {"error: facility.notices[1].urgent: expected true or false, got string"},
         [](const GameConfig& c) {
             // Stops this check before the indexing below if the list is short. The second notice
             // counts although its urgent value is refused, since a bad member doesn't drop its
             // element.
             ASSERT_EQ(c.facility.notices.size(), 2u);
             EXPECT_EQ(c.facility.notices[0].text, "Lights out.");
             EXPECT_EQ(c.facility.notices[0].when.stat, ConditionStat::Hour);
         }},
        {"ids and texts refuse the other's JSON types in list order",
         R"({"facility": {"debt": 3, "number": 1047, "meters": [{"var": 5}]}, "neighbourhood": {"address": [], "lawn": 2}})",
         {"error: neighbourhood.address: expected a string, got array",
          "error: neighbourhood.lawn: expected an id string, got number",
          "error: facility.number: expected a string, got number", "error: facility.debt: expected an id string, got number",
          "error: facility.meters[0].var: expected an id string, got number"}},
    });
}

}  // namespace
}  // namespace bw
