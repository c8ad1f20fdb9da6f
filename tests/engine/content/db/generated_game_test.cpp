// The benchmarks' game generators keep making content that loads without a message: any number of
// files for the loading benchmark, and the busiest map for the tick benchmark.
#include <gtest/gtest.h>

#include "bench/generated_game.hpp"
#include "engine/content/db/content_db.hpp"
#include "tests/engine/content/db/every_record_fields.hpp"
#include "schema/schema_testing.hpp"

namespace bw {
namespace {

// Runs the benchmark generators and loads their output through ContentDB, expecting no
// diagnostics. The first test checks that the asked number of files is made and that every record
// passes the field checks; the second compares the busiest map with the generator's own constants.
TEST(GeneratedGame, HasTheAskedNumberOfFilesAndLoadsCleanly) {
    const MemorySource game = bench::generateGame(300);
    EXPECT_EQ(game.files().size(), 300u);
    const ContentDB db(game);
    EXPECT_EQ(diagnosticLines(db.diagnostics), std::vector<std::string>{});
    // Five of the 300 files are single documents (config, palettes, stats, worldstate and
    // worldmap), which leaves 295 with one record each. A duplicate or dropped record would lower
    // the sum.
    EXPECT_EQ(db.tiles.size() + db.objects.size() + db.npcTemplates.size() + db.items.size() + db.dialogues.size() +
                  db.quests.size() + db.perks.size() + db.factions.size() + db.achievements.size() +
                  db.deathStyles.size() + db.maps.size() + db.prefabs.size(),
              295u);
    EXPECT_FALSE(db.maps.empty());
    EXPECT_FALSE(db.prefabs.empty());
    EXPECT_EQ(test::everyRecordFieldFindings(db), std::vector<std::string>{});
}

TEST(GeneratedGame, TheBusiestMapLoadsCleanlyWithAllItHolds) {
    const ContentDB db(bench::generateBusyGame());
    EXPECT_EQ(diagnosticLines(db.diagnostics), std::vector<std::string>{});
    const MapDoc* busy = db.findMap("busy");
    // Stops the test here, as the checks below read through the pointer.
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->width, bench::BusyMap::kSide);
    EXPECT_EQ(busy->npcs.size(), bench::BusyMap::kWalkers + bench::BusyMap::kBystanders + bench::BusyMap::kRaiders);
    EXPECT_EQ(busy->triggers.size(), bench::BusyMap::kZones);
    EXPECT_EQ(db.worldState.rules.size(), bench::BusyMap::kRules);
    EXPECT_EQ(db.quests.size(), 50u);
}

}  // namespace
}  // namespace bw
