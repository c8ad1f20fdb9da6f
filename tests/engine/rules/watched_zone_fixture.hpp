// A garden the wardens watch, for the tests of trespassing: player 0's character (entity 1) stands
// in the middle of the watched orchard; watchers are added by the test at hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {

// garden (12 x 7 of dirt):
//   G . . . . . . . . . . .    G spawn "gate"
//   . . o o o o o . . . . .    o the orchard (2,1)-(6,3), watched by the wardens, who throw
//   . . o o P o o . . . . .      trespassers out to "gate"; P player 0 at (4, 2)
//   . . o o o o o . . . . .
//   . . . . # . . . . . . .    # a brick wall
// NPC placements "w1".."w4" are wardens, "r1" a raider (faction "raiders").
class WatchedZoneFixture : public ::testing::Test {
protected:
    static constexpr TilePos kPlayerCell{4, 2};
    static constexpr TilePos kGate{0, 0};

    WatchedZoneFixture() : db(worldSource()) {
        std::vector<std::string> walls(7, std::string(12, '.'));
        walls[4][4] = '#';
        MapDoc garden = gridMap("garden", std::vector<std::string>(7, std::string(12, 'd')), walls);
        garden.spawns = {SpawnPoint{"gate", kGate}};
        MapZone orchard;
        orchard.id = "orchard";
        orchard.from = {2, 1};
        orchard.to = {6, 3};
        orchard.watchedBy = "wardens";
        orchard.ejectTo = "gate";
        garden.zones = {orchard};
        for (const char* id : {"w1", "w2", "w3", "w4"}) garden.npcs.push_back(npcPlacement(id, "warden"));
        garden.npcs.push_back(npcPlacement("r1", "raider"));
        db.maps["garden"] = garden;
        NpcTemplate raider = *db.findNpcTemplate("warden");
        raider.id = "raider";
        raider.name = "Raider";
        raider.faction = "raiders";
        db.npcTemplates["raider"] = raider;
        db.config.watch.witsStat = "wits";
        db.config.watch.sneakSkill = "locks";
    }

    static NpcPlacement npcPlacement(std::string id, std::string npcTemplate) {
        NpcPlacement placement;
        placement.id = std::move(id);
        placement.template_ = std::move(npcTemplate);
        return placement;
    }

    // Someone standing, with a sheet (named after the id) and an inventory; an NPC when it has an
    // instance, else a player's character.
    static Entity standing(std::uint32_t id, TilePos pos, std::string instance = {}) {
        Entity entity = actor(id, std::move(instance), pos);
        entity.sheet.emplace();
        entity.sheet->name = "Char " + std::to_string(id);
        entity.inventory.emplace();
        entity.combat.emplace();
        entity.combat->hp = 10;
        return entity;
    }

    // A standing NPC of the placement, with its wits.
    static Entity watcher(std::uint32_t id, std::string instance, TilePos pos, std::int32_t wits) {
        Entity entity = standing(id, pos, std::move(instance));
        entity.sheet->attributes = {IdValue{"wits", wits}};
        return entity;
    }

    // The entity joins the map, the list kept sorted by id; with a player index, as that player's character.
    static void join(GameState& state, Entity entity, std::optional<std::uint8_t> player = std::nullopt) {
        if (player) state.players.push_back(PlayerSlot{*player, entity.id});
        state.entities.push_back(std::move(entity));
        std::sort(state.entities.begin(), state.entities.end(),
                  [](const Entity& a, const Entity& b) { return a.id < b.id; });
    }

    GameState gardenGame() const {
        GameState state;
        state.map = "garden";
        join(state, standing(1, kPlayerCell), 0);
        return state;
    }

    const MapDoc& garden() const { return *db.findMap("garden"); }

    ContentDB db;
};

}  // namespace bw::test
