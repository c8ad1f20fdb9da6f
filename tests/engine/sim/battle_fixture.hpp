// A fight on an open field for the battle tests: "arena", 10 x 10 of dirt (walls given as rows of
// '#'), players' characters and NPCs of the template "raider" (a capturable warden of no faction,
// whose fate lies in the enum variable "raider_fate") placed by hand. Every character has 10 HP and
// 4 AP a turn; enemies act without delay; one cell walked costs 1 AP.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/rules/world_variables.hpp"
#include "engine/sim/combat/battle_turns.hpp"
#include "tests/engine/sim/actors_fixture.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {

class BattleTest : public ::testing::Test {
protected:
    BattleTest() : db(worldSource()) {
        CombatRules& combat = db.config.combat;
        combat.hpBase = 10;
        combat.hpPerConstitution = 0;
        combat.hpPerLevel = 0;
        combat.apBase = 4;
        combat.apMin = 1;
        combat.apMax = 20;
        combat.aiDelayTicks = 0;
        combat.moveApCost = 1;
        db.config.reflexStat = "";
        db.config.coopEnemyHp = 0;
        db.config.coopEnemyDamage = 0;

        NpcTemplate raider = *db.findNpcTemplate("warden");
        raider.id = "raider";
        raider.name = "Raider";
        raider.faction.clear();
        raider.capture.emplace();
        raider.capture->stateVar = "raider_fate";
        db.npcTemplates["raider"] = raider;
        WorldVariable fate;
        fate.id = "raider_fate";
        fate.type = VarType::Enum;
        fate.values = {"free", "yielded", "out", "dead", "fled", "delivered"};  // no "wounded"
        db.worldState.variables.push_back(fate);

        arena({});
        state.map = "arena";
    }

    // The field, with rows of walls ('#' a brick wall, anything else nothing).
    void arena(std::vector<std::string> walls) {
        MapDoc map = openMap("arena", 10, 10);
        for (std::string& row : walls)
            for (char& cell : row) cell = cell == '#' ? '#' : '.';
        map.layers.walls = std::move(walls);
        map.npcs = placements;
        db.maps["arena"] = std::move(map);
    }

    Entity& player(std::uint32_t id, TilePos pos) {
        addPlayer(state, static_cast<std::uint8_t>(state.players.size()), standingCharacter(id, pos));
        return *state.findEntity(id);
    }

    // A hostile NPC of the template, placed on the field under the instance id.
    Entity& enemy(std::uint32_t id, std::string instance, TilePos pos, std::string npcTemplate = "raider") {
        NpcPlacement placement;
        placement.id = instance;
        placement.template_ = npcTemplate;
        placement.pos = pos;
        placements.push_back(placement);
        db.maps["arena"].npcs = placements;
        Entity entity = standingCharacter(id, pos, std::move(instance));
        entity.template_ = std::move(npcTemplate);
        entity.combat->hostile = true;
        addEntity(state, std::move(entity));
        return *state.findEntity(id);
    }

    Entity& companion(std::uint32_t id, TilePos pos) {
        Entity entity = standingCharacter(id, pos);
        entity.companion = true;
        addEntity(state, std::move(entity));
        return *state.findEntity(id);
    }

    Entity& at(std::uint32_t id) { return *state.findEntity(id); }

    // A battle already on, in the order given, at the turn given.
    void battleOn(std::vector<std::uint32_t> order, std::int32_t turn = 0) {
        state.battle = Battle{std::move(order), turn, 1, 0};
    }

    ContentDB db;
    GameState state;
    std::vector<NpcPlacement> placements;
};

}  // namespace bw::test
