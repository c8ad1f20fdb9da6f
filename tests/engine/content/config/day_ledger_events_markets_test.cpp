// The day's ledger, events and markets: fresh elements (an event fires once, a market starts at
// 5 and 40), every key held, and the mismatches at their element paths, inside `when` and `effects` too.
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// Reads the three lists daily, events and markets from config documents and checks the elements
// they produce along with the diagnostic lines. A list element starts with its type's defaults,
// the keys found are laid over them, and a mismatch is reported under the element's index and key.
// Conditions and effects nested in an element follow the same rules, so their problems carry the
// longer path. Separate tests check the field rows and the known keys.
TEST(DayLedgerEventsMarkets, FreshElementsHoldTheirStartingValues) {
    // The daily line is an empty object and still gives an element without a diagnostic. Event and
    // market leave out their numbers, so the defaults show.
    const auto read = test::readConfigText(R"({"daily": [{}], "events": [{"id": "storm"}], "markets": [{"tag": "scrap", "var": "glut"}]})");
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    EXPECT_EQ(read.config.daily, std::vector<DailyLine>{DailyLine{}});
    // An event holding only an id never fires (chance 0) and would fire only once.
    EXPECT_EQ(read.config.events, (std::vector<DayEvent>{{"storm", 0, Condition{}, Effects{}, true}}));
    EXPECT_EQ(read.config.markets, (std::vector<Market>{{"scrap", "glut", 5, 40}}));

    // A missing list is empty, unlike a list with an empty object in it, which holds one fresh
    // element.
    const auto empty = test::readConfigText("{}");
    EXPECT_TRUE(empty.config.daily.empty());
    EXPECT_TRUE(empty.config.events.empty());
    EXPECT_TRUE(empty.config.markets.empty());
}

TEST(DayLedgerEventsMarkets, EveryKeySetReadsCleanAndIsHeld) {
    const auto read = test::readConfigText(test::configFixture("full_config.json"));
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    const auto& c = read.config;
    ASSERT_EQ(c.daily.size(), 1u);
    EXPECT_EQ(c.daily[0].id, "wages");
    EXPECT_EQ(c.daily[0].label, "Wages");
    EXPECT_EQ(c.daily[0].when.background, "clerk");
    EXPECT_EQ(c.daily[0].effects.talk, "guard_2");
    // Condition and effects start fresh and get two values each, so the comparison also fails if
    // the reader fills anything else in them.
    Condition raiders;
    raiders.var = "raiders";
    raiders.gte = 3;
    Effects raid;
    raid.log = "Raiders!";
    raid.water = -2;
    // The last value is false, the opposite of the default, so it shows that `once` was really
    // read.
    EXPECT_EQ(c.events, (std::vector<DayEvent>{{"raid", 25, raiders, raid, false}}));
    EXPECT_EQ(c.markets, (std::vector<Market>{{"scrap", "scrap_glut", 3, 55}}));
}

TEST(DayLedgerEventsMarkets, NullsGiveOneErrorPerFieldInListOrder) {
    // The helper gets the reader itself and the path to report under, so an element can be tested
    // without a document around it.
    test::expectNullsReportInListOrder(&readDailyLine, "daily[0]");
    EXPECT_EQ(fieldInfosOf<DailyLine>().size(), 4u);
    test::expectNullsReportInListOrder(&readDayEvent, "events[0]");
    // The count is a literal so that adding or dropping a field has to be acknowledged here too.
    EXPECT_EQ(fieldInfosOf<DayEvent>().size(), 5u);
    test::expectNullsReportInListOrder(&readMarket, "markets[0]");
    EXPECT_EQ(fieldInfosOf<Market>().size(), 4u);
}

TEST(DayLedgerEventsMarkets, RowsCarryTheirRangesFlagsAndReferences) {
    const auto events = fieldInfosOf<DayEvent>();
    EXPECT_EQ(events[0], test::fieldInfo({.key = "id", .label = "Id", .required = true}));
    EXPECT_EQ(events[1], test::fieldInfo({.key = "chance", .label = "Chance (%)", .min = 0, .max = 100}));
    // An event's condition is left out when default, but the effects of a daily line, checked
    // below, don't carry that flag.
    EXPECT_EQ(events[2], test::fieldInfo({.key = "when", .label = "When", .omitIfDefault = true}));
    EXPECT_EQ(events[4], test::fieldInfo({.key = "once", .label = "Once", .omitIfDefault = true}));
    const auto markets = fieldInfosOf<Market>();
    EXPECT_EQ(markets[0], test::fieldInfo({.key = "tag", .label = "Kind (item tag)", .required = true}));
    EXPECT_EQ(markets[1], test::fieldInfo({.key = "var",
                                           .label = "Glut variable",
                                           .required = true,
                                           .refKind = RefKind::WorldVariable}));
    // The lower bound is 1, yet a floor of 0 is stored when read: the range belongs to the row and
    // the reader doesn't apply it.
    EXPECT_EQ(markets[3], test::fieldInfo({.key = "floor", .label = "Never under (%)", .min = 1, .max = 100}));
    EXPECT_EQ(fieldInfosOf<DailyLine>()[3], test::fieldInfo({.key = "effects", .label = "Effects"}));
    EXPECT_TRUE(isKnownDailyLineKey("effects"));
    EXPECT_FALSE(isKnownDailyLineKey("note"));
    EXPECT_TRUE(isKnownDayEventKey("once"));
    // Keys are compared with their case: the row's key is "floor", so "Floor" is unknown.
    EXPECT_FALSE(isKnownMarketKey("Floor"));
}

TEST(DayLedgerEventsMarkets, EdgeCases) {
    test::runConfigCases({
        {"once given as false is stored; given as 0 stays true",
         R"({"events": [{"id": "a", "once": false}, {"id": "b", "once": 0}]})",
         {"error: events[1].once: expected true or false, got number"},
         [](const GameConfig& c) {
             EXPECT_FALSE(c.events.at(0).once);
             // 0 isn't taken for false. The value is refused with an error and the default true
             // stays, so this event would still fire once.
             EXPECT_TRUE(c.events.at(1).once);
         }},
        {"values outside their ranges are stored as read",
         R"({"events": [{"id": "a", "chance": 150}], "markets": [{"perSale": -3, "floor": 0}]})",
         {},
         [](const GameConfig& c) {
             // 150 lies outside the row's 0 to 100 but is stored unclamped and without a line. A
             // range can't be relied on after reading alone.
             EXPECT_EQ(c.events.at(0).chance, 150);
             EXPECT_EQ(c.markets.at(0).perSale, -3);
             EXPECT_EQ(c.markets.at(0).floor, 0);
         }},
        {"a chance given as a string keeps 0",
         R"({"events": [{"id": "a"}, {"id": "b", "chance": "50"}]})",
         {"error: events[1].chance: expected an integer, got string"},
         [](const GameConfig& c) { EXPECT_EQ(c.events.at(1).chance, 0); }},
        {"a null when leaves the fresh condition",
         R"({"daily": [{"id": "pay", "when": null, "label": "Pay"}]})",
         {"error: daily[0].when: expected an object, got null"},
         [](const GameConfig& c) {
             // The null costs only its own field: the condition stays fresh, and the label after
             // it is still read.
             EXPECT_EQ(c.daily.at(0).when, Condition{});
             EXPECT_EQ(c.daily.at(0).label, "Pay");
         }},
        {"a market that is a string is still appended, fresh",
         R"({"markets": [{"tag": "ore", "var": "ore_glut"}, "scrap"]})",
         {"error: markets[1]: expected an object, got string"},
         [](const GameConfig& c) {
             // The size is asserted first because the index below isn't checked, and a missing
             // second element would be undefined behaviour.
             ASSERT_EQ(c.markets.size(), 2u);
             // The string "scrap" isn't taken as a tag. It leaves a market with nothing but
             // defaults, hence 5 and 40.
             EXPECT_EQ(c.markets[1], Market{});
             EXPECT_EQ(c.markets[1].perSale, 5);
             EXPECT_EQ(c.markets[1].floor, 40);
         }},
        {"daily given as an object leaves the list empty",
         R"({"daily": {"id": "pay"}})",
         {"error: daily: expected an array, got object"},
         [](const GameConfig& c) { EXPECT_TRUE(c.daily.empty()); }},
        {"an unknown member of a daily line is warned about after its fields",
         R"({"daily": [{}, {"note": "x", "label": "Rent", "id": 4}]})",
         {"error: daily[1].id: expected an id string, got number", "warning: daily[1].note: unknown key, ignored (typo?)"},
         [](const GameConfig& c) { EXPECT_EQ(c.daily.at(1).label, "Rent"); }},
        {"problems inside when and effects carry their full paths, in list order",
         R"({"daily": [{"note": 1, "effects": {"vars": {}, "xp": "a", "zap": 1}, "when": {"any": [{"gte": "x"}]}}],
             "events": [{"id": "e", "effects": {"items": [{"item": "knife", "count": "2"}]}}]})",
         {"error: daily[0].when.any[0].gte: expected an integer, got string",
          "error: daily[0].effects.xp: expected an integer, got string",
          "error: daily[0].effects.vars: expected an array, got object",
          "warning: daily[0].effects.zap: unknown key, ignored (typo?)",
          "warning: daily[0].note: unknown key, ignored (typo?)",
          "error: events[0].effects.items[0].count: expected an integer, got string"},
         [](const GameConfig& c) {
             // Three problems and nothing stored: "a" is no integer, the object is no array, and
             // zap is unknown. The lines follow the field lists and not the document, so `when`
             // comes before `effects`, xp before vars, and the outer note after both.
             EXPECT_EQ(c.daily.at(0).effects, Effects{});
             // The item whose count failed is still in the list with the id that could be read.
             EXPECT_EQ(c.events.at(0).effects.items.at(0).item, "knife");
         }},
    });
}

}  // namespace
}  // namespace bw
