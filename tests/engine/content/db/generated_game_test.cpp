// The loading benchmark's game generator keeps making content that loads without a message.
#include <gtest/gtest.h>

#include "bench/generated_game.hpp"
#include "engine/content/db/content_db.hpp"
#include "render/schema/schema_testing.hpp"

namespace bw {
namespace {

TEST(GeneratedGame, HasTheAskedNumberOfFilesAndLoadsCleanly) {
    const MemorySource game = bench::generateGame(300);
    EXPECT_EQ(game.files().size(), 300u);
    const ContentDB db(game);
    EXPECT_EQ(diagnosticLines(db.diagnostics), std::vector<std::string>{});
    EXPECT_EQ(db.tiles.size() + db.objects.size() + db.npcTemplates.size() + db.items.size() + db.dialogues.size() +
                  db.quests.size() + db.perks.size() + db.factions.size() + db.achievements.size() +
                  db.deathStyles.size(),
              295u);
}

}  // namespace
}  // namespace bw
