// A map with exits for the tests of leaving a map: "yard", where the game is, and "road", where the
// gate leads. Player 0's character (entity 1) stands one step west of the gate; in co-op player 1's
// (entity 2) stands one further west, both well within the gathering distance.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"
#include "tests/engine/sim/actors_fixture.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {

// yard (8 x 3 of dirt):                      road ("Long Road", 5 x 5): spawn "start" at (2, 2)
//   V . . . . . . H    V "vault" wants the brass key (to road)    H "hatch": out to the survey map
//   . . . . . . . G    G "gate": to road at "start"
//   . . . . . . . L    L "lost": to a map the content lacks
class ExitsFixture : public ::testing::Test {
protected:
    static constexpr TilePos kVault{0, 0};
    static constexpr TilePos kHatch{7, 0};
    static constexpr TilePos kGate{7, 1};
    static constexpr TilePos kLost{7, 2};

    ExitsFixture() : db(worldSource()) {
        MapDoc yard = openMap("yard", 8, 3);
        yard.exits = {exitTo("vault", kVault, "road"), exitTo("hatch", kHatch, ""), exitTo("gate", kGate, "road"),
                      exitTo("lost", kLost, "nowhere")};
        yard.exits[0].requiresItem = "brass_key";
        yard.exits[1].worldMap = true;
        db.maps["yard"] = yard;
        MapDoc road = openMap("road", 5, 5);
        road.name = "Long Road";
        road.spawns = {SpawnPoint{"start", {2, 2}}};
        db.maps["road"] = road;
        ItemDef key = itemDef("brass_key");
        key.name = "brass key";
        db.items["brass_key"] = key;
        db.config.simHz = 30;
        db.config.coopGather = 4;
        db.config.coopExitWait = 10;
    }

    static MapExit exitTo(std::string id, TilePos pos, std::string targetMap) {
        MapExit exit;
        exit.id = std::move(id);
        exit.pos = pos;
        exit.targetMap = std::move(targetMap);
        exit.targetSpawn = "start";
        return exit;
    }

    GameState yardGame(std::uint8_t players) const {
        GameState state;
        state.map = "yard";
        state.tick = 100;
        for (std::uint8_t p = 0; p < players; ++p)
            addPlayer(state, p, standingCharacter(p + 1u, {static_cast<std::int32_t>(6 - p), 1}));
        return state;
    }

    const MapDoc& yard() const { return *db.findMap("yard"); }

    ContentDB db;
};

}  // namespace bw::test
