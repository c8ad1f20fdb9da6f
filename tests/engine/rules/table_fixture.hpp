// Gambling tables on the sample content: one table of each game ("dice", "wheel", "cards") keeping
// score in declared world variables, and a state whose player 0 sits at one of them with some water.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {

inline constexpr const char* kHeat = "table_heat";
inline constexpr const char* kWon = "table_won";
inline constexpr const char* kLost = "table_lost";
inline constexpr const char* kCaught = "table_caught";
inline constexpr const char* kRigged = "wheel_rigged";
inline constexpr const char* kRigKnown = "rig_known";
inline constexpr const char* kLoadedBones = "loaded_bones";

// Stakes 5 to 50, banned at suspicion 10, a cheat adds 10, a big win 2; the dealer is Mara.
inline GamblingTable testTable(std::string id, TableGame game) {
    GamblingTable table;
    table.id = std::move(id);
    table.name = "The Dry Well";
    table.game = game;
    table.minStake = 5;
    table.maxStake = 50;
    table.heatVar = kHeat;
    table.heatLimit = 10;
    table.heatPerBigWin = 2;
    table.cheatItem = kLoadedBones;
    table.cheatHeat = 10;
    table.rigVar = kRigged;
    table.knowVar = kRigKnown;
    table.wonVar = kWon;
    table.lostVar = kLost;
    table.caughtVar = kCaught;
    table.dealer = "Mara";
    return table;
}

inline std::unique_ptr<ContentDB> gameWithTables() {
    auto db = sampleGame();
    db->config.tables = {testTable("dice", TableGame::Pips), testTable("wheel", TableGame::Wheel),
                         testTable("cards", TableGame::Tally)};
    for (const char* id : {kHeat, kWon, kLost, kCaught, kRigged, kRigKnown}) {
        WorldVariable variable;
        variable.id = id;
        variable.type = VarType::Int;
        variable.min = 0;
        db->worldState.variables.push_back(std::move(variable));
    }
    return db;
}

// Player 0's character (entity 1) carrying the water, seated as a fresh seat at the table.
inline GameState seatedAt(const std::string& table, std::int32_t water) {
    GameState state;
    state.map = "wells";
    Entity character;
    character.id = 1;
    character.template_ = "player";
    character.pos = {0, 1};
    character.sheet.emplace();
    character.inventory.emplace();
    character.inventory->water = water;
    state.entities.push_back(std::move(character));
    state.players.push_back({0, 1});
    state.nextEntityId = 2;
    TableState seat;
    seat.table = table;
    seat.lastStake = 5;
    state.table = std::move(seat);
    return state;
}

}  // namespace bw::test
