// A patio to set decorations down on, for the placement rules and the two decoration commands.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"
#include "tests/engine/sim/actors_fixture.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {

// patio (8 x 5; # brick, w water):        zones:
//        0 1 2 3 4 5 6 7                    "yard" (decor, any kind) from (5, 4) to (0, 0)
//   y0   E . N . # . . .                    "hull" (decor, hitch east) (7, 0) to (7, 2)
//   y1   . . . . D . w .                    "bed"  (decor, only "plant") (6, 2) to (7, 3)
//   y2   A P G f # . . .                    "lawn" (no decor) (6, 0) to (6, 1)
//   y3   B O c . # # # #
//   y4   . q S . C e # #
// E exit "gate"; N the NPC placement "cook" (its entity is elsewhere); D the one-cell doorway to the
// room x 5..7; C the corridor to the dead end e; S spawn "arrive"; O a barrel object. Entities:
// A player 0's character (entity 1), B player 1's (entity 2), G a standing guard (entity 3), c a
// corpse (entity 4). P a planter set down before (decoration 5); the next id is 6. On the floor:
// f a stool for everyone, q a stool only player 1 sees, and a stool at (3, 1) on another map.
//
// Items: "planter" (tag "plant") becomes a barrel, which blocks; "mat" a rug, which doesn't;
// "awning_kit" an awning, which hangs off something; "stool" is no decoration.
class DecorationFixture : public ::testing::Test {
protected:
    static constexpr TilePos kActor{0, 2};
    static constexpr TilePos kPartner{0, 3};
    static constexpr TilePos kExit{0, 0};
    static constexpr TilePos kNpcSpot{2, 0};
    static constexpr TilePos kDoorway{4, 1};
    static constexpr TilePos kCorridor{4, 4};
    static constexpr TilePos kDeadEnd{5, 4};
    static constexpr TilePos kSpawn{2, 4};
    static constexpr TilePos kBarrel{1, 3};
    static constexpr TilePos kPlanter{1, 2};
    static constexpr TilePos kGuard{2, 2};
    static constexpr TilePos kCorpse{2, 3};
    static constexpr TilePos kStool{3, 2};
    static constexpr TilePos kPrivateStool{1, 4};
    static constexpr TilePos kOtherMapStool{3, 1};
    static constexpr TilePos kHullCell{7, 0};
    static constexpr TilePos kBedCell{6, 2};
    static constexpr TilePos kBedWall{6, 3};
    static constexpr TilePos kLawn{6, 0};

    DecorationFixture() : db(worldSource()) {
        MapDoc patio = gridMap("patio", {"dddd#ddd", "ddddddwd", "dddd#ddd", "dddd####", "dddddd##"});
        patio.zones = {zone("yard", {5, 4}, {0, 0}, true), zone("hull", {7, 0}, {7, 2}, true),
                       zone("bed", {6, 2}, {7, 3}, true), zone("lawn", {6, 0}, {6, 1}, false)};
        patio.zones[1].hitch = Facing::East;
        patio.zones[2].decorTags = {"plant"};
        patio.objects = {placed("barrel_1", "barrel", kBarrel)};
        NpcPlacement cook;
        cook.id = "cook";
        cook.template_ = "warden";
        cook.pos = kNpcSpot;
        patio.npcs = {cook};
        MapExit gate;
        gate.id = "gate";
        gate.pos = kExit;
        gate.targetMap = "patio";
        gate.targetSpawn = "arrive";
        patio.exits = {gate};
        patio.spawns = {SpawnPoint{"arrive", kSpawn}};
        db.maps["patio"] = patio;

        ObjectTemplate awning;
        awning.id = "awning";
        awning.name = "Awning";
        awning.blocksMovement = false;
        awning.hitch = true;
        db.objects["awning"] = awning;
        db.items["planter"] = decorItem("planter", "barrel", {"plant"});
        db.items["mat"] = decorItem("mat", "rug", {});
        db.items["awning_kit"] = decorItem("awning_kit", "awning", {});
        db.items["stool"] = itemDef("stool");

        state.map = "patio";
        addPlayer(state, 0, standingCharacter(1, kActor));
        addPlayer(state, 1, standingCharacter(2, kPartner));
        addEntity(state, standingCharacter(3, kGuard, "guard"));
        Entity corpse = standingCharacter(4, kCorpse, "raider");
        corpse.combat->dead = true;
        addEntity(state, corpse);
        state.decor = {Decoration{5, "patio", "planter", kPlanter, Facing::South}};
        state.nextDecorId = 6;
        state.ground = {GroundItem{"dropped_1", "patio", kStool, {"stool", 1}, std::nullopt, 0},
                        GroundItem{"dropped_2", "patio", kPrivateStool, {"stool", 1}, std::uint8_t{1}, 0},
                        GroundItem{"dropped_3", "elsewhere", kOtherMapStool, {"stool", 1}, std::nullopt, 0}};
    }

    static MapZone zone(std::string id, TilePos from, TilePos to, bool decor) {
        MapZone made;
        made.id = std::move(id);
        made.from = from;
        made.to = to;
        made.decor = decor;
        return made;
    }

    static ItemDef decorItem(std::string id, std::string object, std::vector<std::string> tags) {
        ItemDef item = itemDef(std::move(id), std::move(tags));
        item.decor = std::move(object);
        return item;
    }

    ContentDB db;
    GameState state;
};

}  // namespace bw::test
