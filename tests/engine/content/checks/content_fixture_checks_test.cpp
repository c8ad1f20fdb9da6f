// Every content fixture of tests/data runs through the validate-all pass (which building the database
// runs) and the record checks without a fault (the suite runs under the sanitizers): each
// configuration fixture as the game's config.json, the map fixtures as maps of the sample game, and
// the condition and effects fixtures wherever the checks meet conditions and outcomes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/generated_game.hpp"
#include "tests/engine/content/loading_findings.hpp"
#include "tests/engine/content/record_checks_support.hpp"

namespace bw::test {
namespace {

std::string fixtureText(const std::string& name) {
    std::ifstream in(std::string(BW_TEST_DATA_DIR) + "/content/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample game with the map fixtures added and the condition and effects fixtures put into a
// dialogue choice, a placement, a trigger, a sign line, a world rule, an item's use and a quest.
MemorySource gameWithFixtures() {
    const ordered_json condition = ordered_json::parse(fixtureText("writers/condition.json"));
    const ordered_json effects = ordered_json::parse(fixtureText("writers/effects.json"));
    MemorySource game = sampleGameInMemory();
    game.add("maps/harbour_yard.json", fixtureText("map/every_key.json"));
    game.add("maps/shed.json", fixtureText("writers/small_map.json"));
    game = withChangedFile(std::move(game), "dialogue/warden_greeting.json", [&](ordered_json& d) {
        d["nodes"][0]["effects"] = effects;
        d["nodes"][0]["choices"][0]["showWhen"] = condition;
        d["nodes"][0]["variants"] = {{{"when", condition}, {"text", "V"}}};
    });
    game = withChangedFile(std::move(game), "maps/wells.json", [&](ordered_json& m) {
        m["npcs"][0]["visibleWhen"] = condition;
        m["triggers"][0]["effects"] = effects;
        m["triggers"][0]["when"] = condition;
    });
    game = withChangedFile(std::move(game), "objects/pump.json",
                           [&](ordered_json& o) { o["sign"]["lines"][0]["when"] = condition; });
    game = withChangedFile(std::move(game), "worldstate.json", [&](ordered_json& w) {
        w["rules"][0]["when"] = condition;
        w["rules"][0]["effects"] = effects;
    });
    game = withChangedFile(std::move(game), "items/canteen.json",
                           [&](ordered_json& i) { i["use"]["effects"] = effects; });
    game = withChangedFile(std::move(game), "quests/fix_pump.json", [&](ordered_json& q) {
        q["stages"][0]["effects"] = effects;
        q["stages"][0]["advanceWhen"][0]["when"] = condition;
        q["stages"][0]["targets"][0]["done"] = condition;
    });
    game = withChangedFile(std::move(game), "worldmap.json", [&](ordered_json& w) {
        w["locations"][0]["visibleWhen"] = condition;
        w["locations"][0]["arrive"] = effects;
    });
    game = withChangedFile(std::move(game), "perks/steady_hand.json",
                           [&](ordered_json& p) { p["ranks"][0]["requires"] = condition; });
    return game;
}

TEST(ContentFixtures, RunThroughEveryRecordCheckUnderEachConfiguration) {
    const MemorySource base = gameWithFixtures();
    for (const char* config : {"config/full_config.json", "config/every_root_key.json", "config/rules_full.json",
                               "config/presentation_full.json"}) {
        const ContentDB db(withFile(base, "config.json", fixtureText(config)));
        ASSERT_EQ(db.maps.size(), 4u) << config;
        // The fixtures name content the sample game doesn't have, so findings are expected; what
        // matters is that the checks get through them, and that they say the same thing twice.
        const Lines lines = recordCheckLines(db);
        EXPECT_FALSE(lines.empty()) << config;
        EXPECT_EQ(recordCheckLines(db), lines) << config;
        // The pass's findings close the database's list, and a second run says the same.
        EXPECT_LT(loadingFindings(db).size(), db.diagnostics.size()) << config;
    }
}

// The game the benchmark loads is clean under the whole pass too, so its timing is that of content
// that validates, not of a list of findings being built.
TEST(ContentFixtures, TheGeneratedGamePassesEveryRecordCheck) {
    const ContentDB db(bench::generateGame(300));
    EXPECT_EQ(recordCheckLines(db), Lines{});
    EXPECT_EQ(diagnosticLines(db.diagnostics), Lines{});
}

}  // namespace
}  // namespace bw::test
