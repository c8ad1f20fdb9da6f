// The command pipeline: which kinds each global gate refuses, in which order the gates ask, and a
// refused command that changes nothing, returns nothing and says why.
#include "engine/sim/dispatch/command_pipeline.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/sim/dispatch/command_table.hpp"
#include "engine/state/state_writer.hpp"
#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

// A default-made command of each kind, by tag.
template <std::size_t... Tags>
std::array<Command, sizeof...(Tags)> commandsOfEachKind(std::index_sequence<Tags...>) {
    return {Command(std::in_place_index<Tags>)...};
}
const std::array<Command, kCommandKinds> kEveryKind = commandsOfEachKind(std::make_index_sequence<kCommandKinds>());

bool among(std::uint32_t tag, const std::vector<std::uint32_t>& tags) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// The kinds by their numbers, as the game program knows them.
const std::vector<std::uint32_t> kAllowedOnTheRoad = {1, 5, 6, 7, 16, 17};
const std::vector<std::uint32_t> kRefusedInShipFight = {0, 2, 13, 15, 16, 19, 22, 24};
const std::vector<std::uint32_t> kRefusedAtOwnTable = {0, 2, 13, 15, 16, 22, 24};
// A fight between ships started on the road is fought there: its orders pass the road's gate.
constexpr std::uint32_t kShipOrderTag = 25;

TEST(CommandGates, EachGateRefusesItsKindsAndTheFirstThatAppliesSpeaks) {
    const auto db = sampleGame();
    struct Case {
        const char* name;
        bool road, ship;
        std::optional<std::uint8_t> seated;  // the player at the table; player 0 acts
    };
    const std::vector<Case> cases = {
        {"on a map, nothing on", false, false, {}},
        {"on the survey map", true, false, {}},
        {"ships fight", false, true, {}},
        {"at one's own table", false, false, 0},
        {"another player at a table", false, false, 1},
        {"the road, then the ships", true, true, {}},
        {"the ships, then the table", false, true, 0},
        {"all three", true, true, 0},
    };
    for (const Case& c : cases) {
        GameState state = wellsGame();
        state.onWorldMap = c.road;
        if (c.ship) state.shipBattle.emplace();
        if (c.seated) state.table.emplace().player = *c.seated;
        for (const Command& command : kEveryKind) {
            const std::uint32_t tag = commandTag(command);
            std::string gate;
            if (c.road && !among(tag, kAllowedOnTheRoad) && !(c.ship && tag == kShipOrderTag))
                gate = "on the road";
            else if (c.ship && among(tag, kRefusedInShipFight))
                gate = "the ship's in a fight";
            else if (c.seated == 0 && among(tag, kRefusedAtOwnTable))
                gate = "you're at a table";
            const CommandVerdict verdict = validateCommand(state, *db, command, 0);
            if (gate.empty())
                EXPECT_EQ(verdict, commandHandlers(tag).validate(CommandContext{state, *db, 0}, command))
                    << c.name << ": kind " << tag << " passes the gates to its own validator";
            else
                EXPECT_EQ(verdict, CommandVerdict::refuse(gate)) << c.name << ": kind " << tag;
        }
    }
}

TEST(CommandPipeline, ARefusedCommandChangesNothingReturnsNothingAndSaysWhy) {
    const auto db = sampleGame();
    GameState state = wellsGame();
    state.onWorldMap = true;
    state.triggers.push_back(TriggerState{"wells", "see_pump", false, false});
    const std::vector<std::pair<Command, std::string>> refused = {
        {Attack{2, ""}, "on the road"},  // a gate
        {GiveItem{1, "canteen", 1}, "on the road"},
        {MoveTo{{3, 1}}, "on the road"},  // would step into the zone of a trigger
    };
    for (const auto& [command, reason] : refused) {
        const std::string before = stateToJsonText(state);
        const std::uint64_t hash = stateHash(state);
        CommandVerdict verdict;
        EXPECT_EQ(applyCommand(state, *db, command, 0, &verdict), EventList{}) << reason;
        EXPECT_EQ(verdict, CommandVerdict::refuse(reason));
        EXPECT_EQ(stateHash(state), hash) << reason;
        EXPECT_EQ(stateToJsonText(state), before) << reason;
    }
}

}  // namespace
}  // namespace bw::test
