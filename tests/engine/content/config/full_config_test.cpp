// The whole configuration at once: full_config.json sets every key of every record type reachable
// from the root to something other than its default (each list holding an element), reads without a
// word, and its values land at their paths. A key added to a field list without a value in the
// fixture fails here.
#include <set>
#include <string>
#include <vector>

#include "tests/engine/content/config/config_reading.hpp"
#include "tests/engine/content/key_coverage.hpp"

namespace bw {
namespace {

TEST(FullConfig, EveryKeyOfEveryRecordIsSetAndReadsClean) {
    const auto read = test::readConfigText(test::configFixture("full_config.json"));
    EXPECT_EQ(read.lines, std::vector<std::string>{});

    test::KeyCoverage coverage;
    coverage.walk(read.config, GameConfig{}, "");
    // schemaVersion must stay 1: the content database takes no other version.
    const std::set<std::string> skipped = {"schemaVersion"};
    EXPECT_EQ(coverage.unset(skipped), std::vector<std::string>{});
}

TEST(FullConfig, ValuesLandAtTheirPaths) {
    const auto read = test::readConfigText(test::configFixture("full_config.json"));
    const auto& c = read.config;
    EXPECT_EQ(c.simHz, 60);
    EXPECT_EQ(c.joinKit.changedOutOf, std::vector<std::string>{"overalls"});
    EXPECT_EQ(c.combat.bodyPlans.at(0).zones.at(1).atX, 30);
    EXPECT_EQ(c.weather.maps, (std::vector<std::string>{"flats", "ridge"}));

    EXPECT_EQ(c.ui.moneyName, "Scrip");
    EXPECT_EQ(c.progression.attributeSkills.at(1).perPoint, -2);
    EXPECT_EQ(c.cinematics.at(0).cards.at(0).fps, 10);
    EXPECT_EQ(c.ending.at(0).when.var, "town_saved");
    EXPECT_EQ(c.playerLook.groups.at(0).options.at(1).id, "broad");
    EXPECT_EQ(c.rumours.at(0).factions.at(1), "guild");
    EXPECT_EQ(c.sounds.endingMusic, "sfx_endingMusic");
    EXPECT_EQ(c.mumbles.at(0).volume, 120);
    EXPECT_EQ(c.adventures.at(0).root, "../saltflats/game-data");

    const auto& wages = c.daily.at(0);
    EXPECT_EQ(wages.when.any.at(1).perk, "lucky");
    EXPECT_EQ(wages.when.stat, ConditionStat::Day);
    EXPECT_EQ(wages.when.eq, 7);
    EXPECT_EQ(wages.effects.vars.at(0).addVar, "clouds");
    EXPECT_EQ(wages.effects.ship, (ShipAction{"raider", true, true}));
    EXPECT_EQ(wages.effects.flashMs, 900);
    EXPECT_FALSE(c.events.at(0).once);
    EXPECT_EQ(c.markets.at(0).floor, 55);
    EXPECT_EQ(c.ledger.gauges.at(0).maxVar, "fuel_cap");
    EXPECT_EQ(c.writBook.writs.at(0).facts.at(0).when->visited, "mill");
    EXPECT_EQ(c.writBook.writs.at(0).postedWhen->stage, "open");
    EXPECT_EQ(c.ship.bonuses.at(0).add.aim, 10);
    EXPECT_EQ(c.ship.ships.at(0).onBoard.travel->spawn, "plank");
    EXPECT_EQ(c.ship.ships.at(0).stats.flee, 20);
    EXPECT_EQ(c.tables.at(0).game, TableGame::Tally);
    EXPECT_EQ(c.tables.at(0).onCaught.hurt, 5);
    EXPECT_EQ(c.town.alerts.at(0).when.lte, 10);
    EXPECT_EQ(c.train.stations.at(1), "Cold Halt");
    EXPECT_EQ(c.exchanges.at(0).lines.at(1).npc, "bo");
    EXPECT_EQ(c.neighbourhood.neighbours.at(0).met, "pike_met");
    EXPECT_EQ(c.facility.notices.at(0).when.gte, 80);
    EXPECT_EQ(c.facility.schedule.at(0).at, 730);
    EXPECT_EQ(c.tending.at(0).zone, "front_lawn");
    EXPECT_EQ(c.court.report.at(0).text, "Lawn mown: {mown} tiles.");
}

}  // namespace
}  // namespace bw
