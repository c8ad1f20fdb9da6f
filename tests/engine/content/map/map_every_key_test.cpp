// The whole map format at once: every_key.json sets every key of every record type a map holds
// (conditions and effects included) away from its default, reads without a word, and its values
// land where they belong.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/engine/content/key_coverage.hpp"
#include "tests/engine/content/map/map_test_support.hpp"

namespace bw::test {
namespace {

// Two checks have to hold together: the fixture reads with nothing to report, and no key except
// the exempted one is left at its default. A key added to the format without a value in
// every_key.json fails here.
TEST(MapEveryKey, EveryKeyOfEveryRecordIsSetAndReadsClean) {
    const auto read = readMapText(mapFixture("every_key.json"));
    EXPECT_EQ(read.lines, std::vector<std::string>{});

    KeyCoverage coverage;
    // The default MapDoc is what the read map is measured against, so a fixture value that happens
    // to equal the default counts as unset.
    coverage.walk(read.map, MapDoc{}, "");
    // schemaVersion must stay 1: the content database takes no other version.
    EXPECT_EQ(coverage.unset({"schemaVersion"}), std::vector<std::string>{});
}

TEST(MapEveryKey, ValuesLandAtTheirPaths) {
    const auto read = readMapText(mapFixture("every_key.json"));
    const MapDoc& m = read.map;
    EXPECT_EQ(m.id, "harbour_yard");
    EXPECT_EQ(m.width, 6);
    EXPECT_EQ(m.tileKeys.at(1), (TileKey{"w", "wall_brick"}));
    // Both floor rows are six characters long, matching the width of 6 checked above.
    EXPECT_EQ(m.layers.floor, (std::vector<std::string>{"......", ".ss..."}));

    const auto& crate = m.objects.at(0);
    EXPECT_EQ(crate.template_, "crate");
    EXPECT_EQ(crate.facing, Facing::West);
    EXPECT_EQ(crate.contents, (std::vector<KitItem>{{"rope", 2}}));
    // The values follow the lock's field order: key, skill and its value 40, then the alternative
    // skill and its value 60.
    EXPECT_EQ(crate.lock, (LockDef{"crate_key", "lockpick", 40, "strength", 60}));

    const auto& guard = m.npcs.at(0);
    EXPECT_EQ(guard.facing, Facing::North);
    EXPECT_EQ(guard.overrides.dump(), R"({"level":3,"name":"Old Tam"})");  // document order kept
    // The arrow reads the condition without testing for it first, so the fixture has to give the
    // guard a visibleWhen. The same goes for the drift below.
    EXPECT_EQ(guard.visibleWhen->stage, "started");

    EXPECT_EQ(m.items.at(0).count, 5);
    EXPECT_EQ(m.items.at(0).visibleWhen->stat, ConditionStat::Day);
    const auto& exit = m.exits.at(0);
    EXPECT_TRUE(exit.worldMap);
    EXPECT_EQ(exit.requiresItem, "gate_key");

    EXPECT_EQ(m.overlays.at(0).layers.ground, std::vector<std::string>{"-.ss.."});
    EXPECT_EQ(m.overlays.at(0).objects.at(0).facing, Facing::South);
    EXPECT_EQ(m.overlays.at(0).removeObjects, std::vector<std::string>{"crate_1"});

    const auto& zone = m.zones.at(0);
    EXPECT_EQ(zone.hitch, Facing::East);
    EXPECT_EQ(zone.allowedWhen->any.at(1).perk, "lucky");
    EXPECT_EQ(zone.caughtEffects.water, -1);

    const auto& trigger = m.triggers.at(0);
    EXPECT_EQ(trigger.on, TriggerEvent::Collect);
    EXPECT_EQ(trigger.repeat, TriggerRepeat::EveryTime);
    EXPECT_EQ(trigger.effects.ship, (ShipAction{"raider", true, true}));

    EXPECT_EQ(m.lights.at(0).light.colors, (std::vector<std::string>{"dusk.red", "dusk.blue"}));
    EXPECT_EQ(m.fog, (FogDef{"dusk.fog", 120, {"quay"}}));
    EXPECT_EQ(m.drift->speed, -45);
    // Corners come first, then eaves 80, rise 20, the ridge direction and the colour. The ridge
    // flag is false because the fixture must differ from the default.
    EXPECT_EQ(m.roofs.at(0), (RoofDef{{1, 0}, {5, 1}, 80, 20, false, "dusk.roof"}));
    // The middle dot lies outside ASCII, so this also shows that such text survives reading.
    EXPECT_EQ(m.place, "14 \u00b7 HARBOUR YARD");
    EXPECT_EQ(m.ambientSounds, (std::vector<std::string>{"bell", "horn"}));
}

}  // namespace
}  // namespace bw::test
