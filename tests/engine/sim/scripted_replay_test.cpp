// A scripted sequence of commands on the sample game, replayed through the command pipeline: every
// verdict as scripted, the same final state hash on every replay, and that hash pinned. A change of
// any rule these commands reach (or of the state's text) moves the pin and must be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sim/dispatch/command_pipeline.hpp"
#include "engine/state/state_writer.hpp"
#include "tests/engine/sim/creation_fixture.hpp"

namespace bw::test {
namespace {

// Two players, one at the sample map's gate and one in the pump's yard (whose trigger fires once),
// each with the starting kit and its weapon carried, at full HP, with a seeded generator.
GameState newCoopGame(const ContentDB& db) {
    GameState state = gameWithPlayers(db, 2);
    state.rng.seed(20261218, 3);
    state.visitedMaps = {"wells"};
    state.entities[0].pos = {0, 1};
    state.entities[1].pos = {2, 1};
    for (Entity& character : state.entities) {
        Kit& kit = *character.inventory;
        kit = db.config.startingKit;
        if (!kit.weapon.empty()) kit.items.push_back({kit.weapon, 1});
    }
    return state;
}

struct Step {
    std::uint8_t player;
    Command command;
    const char* refusal;  // empty: applied
};

std::vector<Step> script() {
    CreateCharacter ash;
    ash.background = "drifter";
    ash.attributes = {{"grit", 2}};
    ash.tagged = {"blades"};
    ash.name = "Ash";
    ash.traits = {"steady_hand"};
    CreateCharacter bryn = ash;
    bryn.name = "Bryn";
    bryn.attributes = {{"wits", 3}};
    bryn.traits.clear();
    return {
        {0, ash, ""},
        {0, ash, "already chosen"},
        {1, bryn, "too many attribute points"},
        {1, CreateCharacter{bryn.background, {{"wits", 1}}, {}, "Bryn", {}, {}}, ""},
        {0, UseItem{"canteen"}, ""},
        {0, UseItem{"canteen"}, ""},
        {0, Unequip{0}, ""},
        {0, Unequip{0}, "nothing equipped"},
        {0, Equip{"canteen"}, "can't be equipped"},
        {0, GiveItem{1, "knife", 1}, ""},
        {1, Equip{"knife"}, ""},
        {1, DropItem{"knife", 1}, ""},
        {0, DropItem{"canteen", 1}, ""},
        {0, DropItem{"canteen", 9}, "not carrying that"},
        {1, GiveItem{0, "canteen", 2}, ""},
        {0, RaiseSkill{"blades", 1}, "not enough skill points"},
        {0, PickPerk{"steady_hand"}, "no perk pick available"},
        {1, UseItem{"canteen"}, ""},
        {0, Equip{"knife"}, ""},
    };
}

// The final state's hash; `log` gets each step's verdict and event tags.
std::uint64_t replay(const ContentDB& db, std::vector<std::string>& log) {
    GameState state = newCoopGame(db);
    for (const Step& step : script()) {
        CommandVerdict verdict;
        const EventList events = applyCommand(state, db, step.command, step.player, &verdict);
        EXPECT_EQ(verdict.reason, step.refusal) << "step " << log.size();
        std::string line = verdict.reason + " /";
        for (const Event& event : events) line += " " + std::to_string(eventTag(event));
        log.push_back(line + " ");
    }
    return stateHash(state);
}

TEST(ScriptedReplay, TheSampleGameReplaysToThePinnedStateHash) {
    auto db = sampleWithCreation();
    std::vector<std::string> first, second;
    const std::uint64_t hash = replay(*db, first);
    EXPECT_EQ(replay(*db, second), hash) << "a replay lands on the same state";
    EXPECT_EQ(first, second);
    const auto fired = std::count_if(first.begin(), first.end(), [](const std::string& line) {
        return line.find(" " + std::to_string(kEventTag<TriggerFired>) + " ") != std::string::npos;
    });
    EXPECT_EQ(fired, 1) << "the pump yard's trigger, once, as player 1 stands in it from the start";
    EXPECT_EQ(hash, 0x52c0df2876c627a1u) << std::hex << "now: 0x" << hash;
}

}  // namespace
}  // namespace bw::test
