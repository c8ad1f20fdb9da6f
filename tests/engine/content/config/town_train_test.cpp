// The town and train dashboards and their alert lines: a train's full tank is 20 until told, the
// stats are variable ids, every key held, and alert mismatches at their element paths.
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// Builds the condition "var is at most this number". Everything else stays fresh, so comparing
// with it also checks that reading set no other member.
Condition varAtMost(const char* var, std::int32_t most) {
    Condition condition;
    condition.var = var;
    condition.lte = most;
    return condition;
}

TEST(TownTrain, WithoutTheSectionsOnlyTheFullTankIsSet) {
    const auto read = test::readConfigText("{}");
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    // Comparing with a fresh record shows that an empty document changes nothing, whatever the
    // defaults are.
    EXPECT_EQ(read.config.town, TownConfig{});
    EXPECT_EQ(read.config.train, TrainConfig{});
    // The comparison above would pass with any default, so the 20 is pinned separately.
    EXPECT_EQ(read.config.train.fuelMax, 20);
    EXPECT_TRUE(read.config.train.stations.empty());
    EXPECT_EQ(DashAlert{}, (DashAlert{Condition{}, "", false}));
}

TEST(TownTrain, EveryKeySetReadsCleanAndIsHeld) {
    // The tended-ground and court test reads this same fixture, so changing it can affect both.
    const auto read = test::readConfigText(test::configFixture("full_config.json"));
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    // Ten strings and the alert list, in member order. Most of the strings are variable ids and
    // need not equal their key: "in_office" is held under inOffice.
    const TownConfig town{"Bramwick", "treasury",  "trust",     "town_water", "power", "safety",
                          "population", "bell",    "in_office", "salary",
                          {{varAtMost("power", 10), "Power low!", true}}};
    EXPECT_EQ(read.config.town, town);
    // The 40 is fuelMax, chosen apart from the default 20 so that an unread key would show. The
    // two lists come last: first the station names, then the alerts.
    const TrainConfig train{"Night Mail", "coal",   40,           "engine", "brakes", "couplings", "station",
                            "next_station", "train_status", {"Ashby", "Cold Halt"},
                            {{varAtMost("brakes", 20), "Brakes worn", true}}};
    EXPECT_EQ(read.config.train, train);
}

TEST(TownTrain, NullsGiveOneErrorPerFieldInListOrder) {
    test::expectNullsReportInListOrder(&readTownConfig, "town");
    EXPECT_EQ(fieldInfosOf<TownConfig>().size(), 11u);
    test::expectNullsReportInListOrder(&readTrainConfig, "train");
    EXPECT_EQ(fieldInfosOf<TrainConfig>().size(), 11u);
    // One alert reader serves both dashboards, so it is tested once, under a town path; the
    // train's path is covered in the edge cases.
    test::expectNullsReportInListOrder(&readDashAlert, "town.alerts[0]");
    EXPECT_EQ(fieldInfosOf<DashAlert>().size(), 3u);
}

TEST(TownTrain, RowsCarryTheirRangesFlagsAndReferences) {
    const auto town = fieldInfosOf<TownConfig>();
    // The Bell holds the id of a world variable, not a value, which is why the row carries a
    // reference kind.
    EXPECT_EQ(town[7], test::fieldInfo({.key = "bell",
                                        .label = "The Bell (variable)",
                                        .refKind = RefKind::WorldVariable,
                                        .omitIfDefault = true}));
    EXPECT_EQ(town[10], test::fieldInfo({.key = "alerts", .label = "Alerts", .omitIfDefault = true}));
    const auto train = fieldInfosOf<TrainConfig>();
    // The minimum of 1 is not applied while reading; an edge case below stores 0.
    EXPECT_EQ(train[2], test::fieldInfo({.key = "fuelMax", .label = "Fuel: full", .min = 1, .max = 9999, .omitIfDefault = true}));
    EXPECT_EQ(train[9], test::fieldInfo({.key = "stations", .label = "Stations (the route strip)", .omitIfDefault = true}));
    const auto alert = fieldInfosOf<DashAlert>();
    // Unlike urgent, when has no omitIfDefault; the full comparison would fail if the flag were
    // added.
    EXPECT_EQ(alert[0], test::fieldInfo({.key = "when", .label = "While"}));
    EXPECT_EQ(alert[1], test::fieldInfo({.key = "text", .label = "Text", .required = true}));
    EXPECT_EQ(alert[2], test::fieldInfo({.key = "urgent", .label = "Urgent", .omitIfDefault = true}));
    EXPECT_TRUE(isKnownTownConfigKey("inOffice"));
    EXPECT_TRUE(isKnownTrainConfigKey("next"));
    EXPECT_TRUE(isKnownDashAlertKey("urgent"));
    EXPECT_FALSE(isKnownDashAlertKey("until"));
}

TEST(TownTrain, EdgeCases) {
    // Expected lines follow the field list, not the document. In the last case alerts is written
    // before fuelMax, yet the fuelMax error comes first. That case also shows how paths nest: a
    // bad "all" inside the second alert's condition reports at train.alerts[1].when.all.
    test::runConfigCases({
        {"a train holding only its name keeps a full tank of 20; 0 is stored",
         R"({"train": {"name": "Mail"}, "town": {"name": "Ash"}})",
         {},
         [](const GameConfig& c) {
             // A section that is present but lacks the key behaves like an absent one: the 20
             // stays.
             EXPECT_EQ(c.train.fuelMax, 20);
             EXPECT_EQ(c.town.name, "Ash");
             // A second document is read inside the check. The 0 must come through as given and
             // not be mistaken for "not set".
             EXPECT_EQ(test::readConfigText(R"({"train": {"fuelMax": 0}})").config.train.fuelMax, 0);
         }},
        {"a town stat given as a number stays empty",
         R"({"town": {"treasury": 100, "trust": "trust"}})",
         {"error: town.treasury: expected an id string, got number"},
         [](const GameConfig& c) {
             // The member holds a variable's id, so the number 100 is refused, not stored as the
             // text "100". The next key, trust, is unaffected.
             EXPECT_EQ(c.town.treasury, "");
             EXPECT_EQ(c.town.trust, "trust");
         }},
        {"an alert without text reads without a word",
         R"({"town": {"alerts": [{"when": {"var": "power", "lte": 10}}]}})",
         {},
         [](const GameConfig& c) { EXPECT_EQ(c.town.alerts, (std::vector<DashAlert>{{varAtMost("power", 10), "", false}})); }},
        {"urgent given as yes stays false",
         R"({"town": {"alerts": [{"text": "Fire", "urgent": "yes"}]}})",
         {"error: town.alerts[0].urgent: expected true or false, got string"},
         [](const GameConfig& c) { EXPECT_EQ(c.town.alerts, (std::vector<DashAlert>{{Condition{}, "Fire", false}})); }},
        {"an alert whose when is null keeps the fresh condition",
         R"({"train": {"alerts": [{"text": "a"}, {"when": null, "text": "b"}]}})",
         {"error: train.alerts[1].when: expected an object, got null"},
         [](const GameConfig& c) { EXPECT_EQ(c.train.alerts.at(1), (DashAlert{Condition{}, "b", false})); }},
        {"a station that is no string leaves an empty name",
         R"({"train": {"stations": ["Ashby", 3]}})",
         {"error: train.stations[1]: expected a string, got number"},
         [](const GameConfig& c) { EXPECT_EQ(c.train.stations, (std::vector<std::string>{"Ashby", ""})); }},
        {"alerts given as an object leave the list as it was",
         R"({"town": {"alerts": {"text": "Fire"}}})",
         {"error: town.alerts: expected an array, got object"},
         [](const GameConfig& c) { EXPECT_TRUE(c.town.alerts.empty()); }},
        {"an unknown key of an alert is warned; its other keys read",
         R"({"town": {"alerts": [{"until": 3, "text": "Fire", "urgent": true}]}})",
         {"warning: town.alerts[0].until: unknown key, ignored (typo?)"},
         [](const GameConfig& c) { EXPECT_EQ(c.town.alerts.at(0), (DashAlert{Condition{}, "Fire", true})); }},
        {"an alert that is no object is still appended, fresh; its condition reports at its path",
         R"({"train": {"alerts": ["Fire", {"when": {"all": {}}}], "fuelMax": "full"}})",
         {"error: train.fuelMax: expected an integer, got string", "error: train.alerts[0]: expected an object, got string",
          "error: train.alerts[1].when.all: expected an array, got object"},
         [](const GameConfig& c) { EXPECT_EQ(c.train.alerts, (std::vector<DashAlert>{DashAlert{}, DashAlert{}})); }},
    });
}

// One list reader serves the town's and the train's alerts, the noticeboard and the tannoy.
TEST(TownTrain, DashAlertListReaderReadsAtTheGivenPath) {
    Diagnostics got;
    // The list starts with an old, urgent alert so that the result tells replacing from appending.
    std::vector<DashAlert> alerts{DashAlert{Condition{}, "old", true}};
    // The path is passed in by the caller and used as the prefix of each message, so the reader
    // does not depend on the section it is called for.
    readDashAlertList(test::parseForTest(R"([{"text": "Quiet."}, {"urgent": 1}])"), alerts, ReadContext{got, ""},
                      "facility.notices");
    EXPECT_EQ(diagnosticLines(got), std::vector<std::string>{"error: facility.notices[1].urgent: expected true or false, got number"});
    // Two alerts and no "old": the list was replaced. The first is not urgent, so nothing carried
    // over from the alert formerly at that index, and the second stays fresh because 1 is not
    // accepted as true.
    EXPECT_EQ(alerts, (std::vector<DashAlert>{{Condition{}, "Quiet.", false}, DashAlert{}}));

    // The diagnostics are emptied so that the earlier error does not appear in the next
    // comparison. The alerts are kept on purpose, as the next call must leave them untouched.
    got = Diagnostics{};
    // The raw string holds a quoted JSON string. The type is checked before the list is cleared;
    // otherwise the two alerts would be lost.
    readDashAlertList(test::parseForTest(R"("none")"), alerts, ReadContext{got, ""}, "neighbourhood.notices");
    EXPECT_EQ(diagnosticLines(got), std::vector<std::string>{"error: neighbourhood.notices: expected an array, got string"});
    EXPECT_EQ(alerts.size(), 2u);  // left as it was
}

}  // namespace
}  // namespace bw
