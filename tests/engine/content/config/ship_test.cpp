// The ship: the player's ship names variables while another ship's hull, engines and guns are
// numbers; one stats reader at three paths; fresh other ships; every key held; mismatches at paths.
#include <array>

#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// An other ship as a list element starts out, before anything is read into it.
OtherShip freshOtherShip() {
    OtherShip ship;
    // These must be EXPECT checks: a fatal ASSERT returns without a value, which doesn't compile
    // in a function that returns a ship.
    EXPECT_EQ(ship.hull, 30);
    EXPECT_EQ(ship.engines, 10);
    EXPECT_EQ(ship.guns, 10);
    EXPECT_EQ(ship.range, 1);
    EXPECT_EQ(ship.startRange, 2);
    EXPECT_EQ(ship.yieldAt, 0);
    EXPECT_EQ(ship.fleeAt, 0);
    EXPECT_EQ(ship.stats, ShipStats{});
    EXPECT_EQ(ship.onLost, Effects{});
    // Callers change the few members their JSON sets and compare the whole struct, so a changed
    // default fails here with its member's name.
    return ship;
}

TEST(Ship, WithoutTheSectionEverythingIsEmpty) {
    const auto read = test::readConfigText("{}");
    EXPECT_EQ(read.config.ship, ShipConfig{});
    // Writes out the seven zeros, since comparing one default struct with another would accept any
    // default.
    EXPECT_EQ(read.config.ship.base, (ShipStats{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(read.config.ship.bonuses.empty());
    EXPECT_TRUE(read.config.ship.ships.empty());
    // For the player's own ship this is the name of a variable, so its empty state is an empty
    // string and not 0.
    EXPECT_EQ(read.config.ship.hull, "");
}

TEST(Ship, EveryKeySetReadsCleanAndIsHeld) {
    // The neighbourhood and facility tests read the same fixture, so changes to it must suit both
    // files.
    const auto read = test::readConfigText(test::configFixture("full_config.json"));
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    const auto& ship = read.config.ship;
    ShipConfig expected;
    expected.name = "Gull";
    expected.sprite = "ship_gull";
    expected.hull = "ship_hull";
    expected.hullMax = "ship_hull_max";
    expected.engines = "ship_engines";
    expected.guns = "ship_guns";
    expected.parts = "spare_parts";
    // The values follow the declaration order, with aim first and repair fifth. One is negative,
    // so a reader that dropped the sign would fail.
    expected.base = ShipStats{5, -5, 4, 2, 6, 3, 10};
    Condition gunner;
    gunner.companion = "mara";
    gunner.gte = 10;
    // A bonus holds label, condition and the stats it adds. Aim is 10 and the rest are 1, which
    // sets this block apart from the base stats.
    expected.bonuses = {ShipBonus{"Gunner", gunner, ShipStats{10, 1, 1, 1, 1, 1, 1}}};
    expected.cargoTag = "cargo";
    expected.cargoSpace = "hold_space";
    expected.fuelMax = "fuel_max";
    expected.wanted = "wanted";
    // Must come before the list is indexed below, since reading element 0 of an empty vector is
    // undefined.
    ASSERT_EQ(ship.ships.size(), 1u);
    // Makes the comparison that follows test the other thirteen fields only.
    expected.ships = ship.ships;  // checked member by member below
    EXPECT_EQ(ship, expected);

    const auto& raider = ship.ships[0];
    EXPECT_EQ(raider.id, "raider");
    EXPECT_EQ(raider.name, "The Raider");
    EXPECT_EQ(raider.text, "A black sail.");
    EXPECT_EQ(raider.sprite, "ship_raider");
    // The array type is deduced from its values, so the members grouped here must share one type.
    // Grouping them shows the three numbers together when one is wrong.
    EXPECT_EQ((std::array{raider.hull, raider.engines, raider.guns}), (std::array{40, 12, 15}));
    EXPECT_EQ(raider.stats, (ShipStats{2, 3, 5, 1, 0, 4, 20}));
    // The values 0, 1, 20 and 10 all differ from the fresh 1, 2, 0 and 0, so a key that was not
    // read would show.
    EXPECT_EQ((std::array{raider.range, raider.startRange, raider.yieldAt, raider.fleeAt}), (std::array{0, 1, 20, 10}));
    EXPECT_EQ(raider.hail, "raider_captain");
    EXPECT_EQ(raider.boardMap, "raider_deck");
    EXPECT_EQ(raider.boardSpawn, "plank");
    EXPECT_EQ(raider.result, "raider_fight");
    // Each outcome lands in its own member.
    EXPECT_EQ(raider.onYield.log, "They strike.");
    // The eight outcomes share one type, so a key wired to the wrong member would still compile.
    // Each is checked through an effect of its own, and the two that use log have different texts.
    EXPECT_EQ(raider.onDestroyed.xp, 100);
    EXPECT_EQ(raider.onEscaped.log, "Gone.");
    // Target map and spawn point match the boardMap and boardSpawn values above, but they are read
    // from the outcome itself.
    EXPECT_EQ(raider.onBoard.travel, (TravelTarget{"raider_deck", "plank"}));
    EXPECT_EQ(raider.onLetGo.reputation, (std::vector<ReputationChange>{{"pirates", 5}}));
    EXPECT_EQ(raider.onFled.water, -1);
    EXPECT_EQ(raider.onGaveUp.confiscate, std::vector<std::string>{"cargo"});
    EXPECT_TRUE(raider.onLost.ending);
}

TEST(Ship, NullsGiveOneErrorPerFieldInListOrder) {
    // The null check passes each reader by name, so it also notices a reader that fills some other
    // record.
    test::expectNullsReportInListOrder(&readShipConfig, "ship");
    EXPECT_EQ(fieldInfosOf<ShipConfig>().size(), 14u);
    test::expectNullsReportInListOrder(&readShipStats, "ship.base");
    EXPECT_EQ(fieldInfosOf<ShipStats>().size(), 7u);
    test::expectNullsReportInListOrder(&readShipBonus, "ship.bonuses[0]");
    EXPECT_EQ(fieldInfosOf<ShipBonus>().size(), 3u);
    test::expectNullsReportInListOrder(&readOtherShip, "ship.ships[0]");
    // Sixteen fields describe the ship and eight hold its outcomes; onLost at index 23 is the
    // last.
    EXPECT_EQ(fieldInfosOf<OtherShip>().size(), 24u);
}

TEST(Ship, RowsCarryTheirRangesFlagsAndReferences) {
    const auto config = fieldInfosOf<ShipConfig>();
    // The range 0-100 stands only in the label, because this field holds a variable's id and has
    // no number to limit.
    EXPECT_EQ(config[4], test::fieldInfo({.key = "engines",
                                          .label = "Engines 0-100 (variable)",
                                          .refKind = RefKind::WorldVariable,
                                          .omitIfDefault = true}));
    EXPECT_EQ(config[6], test::fieldInfo({.key = "parts",
                                          .label = "Spare parts (item)",
                                          .refKind = RefKind::Item,
                                          .omitIfDefault = true}));
    // A tag isn't an item id, so unlike the parts row this one has no reference kind.
    EXPECT_EQ(config[10], test::fieldInfo({.key = "cargoTag", .label = "Cargo (item tag)", .omitIfDefault = true}));
    const auto stats = fieldInfosOf<ShipStats>();
    EXPECT_EQ(stats[0], test::fieldInfo({.key = "aim", .label = "Aim (%)", .min = -100, .max = 100, .omitIfDefault = true}));
    // Repair has its own upper limit of 1000, while aim stops at 100 in both directions.
    EXPECT_EQ(stats[4], test::fieldInfo({.key = "repair",
                                         .label = "Repair (hull per patch)",
                                         .min = -100,
                                         .max = 1000,
                                         .omitIfDefault = true}));
    EXPECT_EQ(fieldInfosOf<ShipBonus>()[1], test::fieldInfo({.key = "when", .label = "While"}));
    const auto other = fieldInfosOf<OtherShip>();
    // The same key as in the player's ship, but here it is a plain number with bounds and no
    // reference kind.
    EXPECT_EQ(other[4], test::fieldInfo({.key = "hull", .label = "Hull", .min = 1, .max = 10000}));
    EXPECT_EQ(other[8], test::fieldInfo({.key = "range", .label = "Likes the range (0-2)", .min = 0, .max = 2}));
    // The row names no reference kind; the help text has to say that an NPC placed on the map is
    // meant.
    EXPECT_EQ(other[12], test::fieldInfo({.key = "hail",
                                          .label = "Hail (NPC instance)",
                                          .help = "Who answers on the comms: an NPC placed on the map",
                                          .omitIfDefault = true}));
    EXPECT_EQ(other[13], test::fieldInfo({.key = "boardMap", .label = "Deck (map)", .refKind = RefKind::Map, .omitIfDefault = true}));
    EXPECT_EQ(other[23], test::fieldInfo({.key = "onLost", .label = "You lose", .omitIfDefault = true}));
    EXPECT_TRUE(isKnownShipConfigKey("wanted"));
    EXPECT_TRUE(isKnownShipStatsKey("armour"));
    // Only the spelling armour is a key, so the other one would be reported as a typo.
    EXPECT_FALSE(isKnownShipStatsKey("armor"));
    EXPECT_TRUE(isKnownShipBonusKey("add"));
    EXPECT_TRUE(isKnownOtherShipKey("onGaveUp"));
}

TEST(Ship, EdgeCases) {
    // The last entry has no check on the config: it is about the paths alone, which grow from the
    // list index through the outcome to the member inside it.
    test::runConfigCases({
        {"an other ship with only id and name holds the fresh numbers",
         R"({"ship": {"ships": [{"id": "cutter", "name": "Cutter"}]}})",
         {},
         [](const GameConfig& c) {
             // Starts from the checked fresh ship and changes just the two members that the JSON
             // sets, so the comparison covers the other fields as well.
             OtherShip expected = freshOtherShip();
             expected.id = "cutter";
             expected.name = "Cutter";
             EXPECT_EQ(c.ship.ships, std::vector<OtherShip>{expected});
         }},
        {"the own hull is a variable id, an other ship's hull a number",
         R"({"ship": {"hull": 100, "ships": [{"hull": "strong", "guns": 0}]}})",
         {"error: ship.hull: expected an id string, got number",
          "error: ship.ships[0].hull: expected an integer, got string"},
         [](const GameConfig& c) {
             // The key hull is refused in both places for opposite reasons: the own ship wants an
             // id string and got 100, the other ship wants an integer and got text.
             EXPECT_EQ(c.ship.hull, "");
             EXPECT_EQ(c.ship.ships.at(0).hull, 30);
             // A 0 that was read must replace the default of 10 and not count as unset.
             EXPECT_EQ(c.ship.ships.at(0).guns, 0);
         }},
        {"stats and ranges outside their limits are stored as read",
         R"({"ship": {"base": {"aim": 150}, "ships": [{"startRange": 5, "stats": {"flee": -300}}]}})",
         {},
         [](const GameConfig& c) {
             // The row for aim ends at 100, but reading doesn't apply it; 150 is stored without a
             // line.
             EXPECT_EQ(c.ship.base.aim, 150);
             EXPECT_EQ(c.ship.ships.at(0).startRange, 5);
             EXPECT_EQ(c.ship.ships.at(0).stats.flee, -300);
         }},
        {"a bonus whose when is null keeps the empty condition; label and add still read",
         R"({"ship": {"bonuses": [{"label": "Winch", "when": null, "add": {"board": 2}}]}})",
         {"error: ship.bonuses[0].when: expected an object, got null"},
         [](const GameConfig& c) {
             // Setting board by name avoids counting its place among the seven stats.
             ShipStats add;
             add.board = 2;
             EXPECT_EQ(c.ship.bonuses, (std::vector<ShipBonus>{{"Winch", Condition{}, add}}));
         }},
        {"one stats reader reports at each block's own path",
         R"({"ship": {"base": {"aimm": 3, "evade": 4}, "bonuses": [{"add": {"damage": "lots"}}],
             "ships": [{"stats": {"armour": 2.5}}]}})",
         {"warning: ship.base.aimm: unknown key, ignored (typo?)",
          "error: ship.bonuses[0].add.damage: expected an integer, got string",
          "error: ship.ships[0].stats.armour: expected an integer, got number"},
         [](const GameConfig& c) {
             // The misspelt key costs a warning only: its neighbour evade is read, and aim keeps 0
             // because the 3 isn't guessed to belong to it.
             EXPECT_EQ(c.ship.base.evade, 4);
             EXPECT_EQ(c.ship.base.aim, 0);
         }},
        {"an other ship that is no object is still appended, fresh",
         R"({"ship": {"ships": ["raider", {"id": "b"}]}})",
         {"error: ship.ships[0]: expected an object, got string"},
         [](const GameConfig& c) {
             ASSERT_EQ(c.ship.ships.size(), 2u);
             // The string element becomes a fresh ship with hull 30 and the other defaults, and it
             // doesn't disturb the ship after it.
             EXPECT_EQ(c.ship.ships[0], freshOtherShip());
             EXPECT_EQ(c.ship.ships[1].id, "b");
         }},
        {"problems inside an outcome carry its path",
         R"({"ship": {"ships": [{"onYield": {"xp": "lots", "travel": {"map": 1}}, "onLost": []}]}})",
         {"error: ship.ships[0].onYield.xp: expected an integer, got string",
          "error: ship.ships[0].onYield.travel.map: expected an id string, got number",
          "error: ship.ships[0].onLost: expected an object, got array"}},
    });
}

}  // namespace
}  // namespace bw
