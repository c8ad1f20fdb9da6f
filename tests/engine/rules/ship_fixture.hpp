// The sample game with a ship section, for the tests of fights between ships. Our ship: aim 10,
// evade 10, damage 3, armour 1, repair 8, flee 5; hull (50 of 60), engines and guns (100 each) in
// world variables; patches with spare parts (player 0 carries two); a gunner's bonus (aim 15,
// armour 2) counts while "gunner" is 1. "magpie" is the other ship: hull 40, engines 20, guns 20,
// aim 10, evade 20, damage 3, armour 1, flee 10; likes middling range and starts at long range;
// Osk ("osk") answers its comms; its deck is the map "deck" (spawn "rail"); each outcome's effects
// leave a log line naming them ("onYield", "onDestroyed", ...). The game state is on "wells" with
// player 0 (entity 1) and Osk (entity 2).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {

inline WorldVariable shipVariable(std::string id, std::int32_t value, std::optional<std::int32_t> max = {}) {
    WorldVariable variable;
    variable.id = std::move(id);
    variable.type = VarType::Int;
    variable.default_ = value;
    variable.min = 0;
    variable.max = max;
    return variable;
}

inline Effects logOnly(std::string line) {
    Effects effects;
    effects.log = std::move(line);
    return effects;
}

// A fresh world per case: table tests build one for each row.
struct ShipWorld {
    ShipWorld() : db(sampleGame()) {
        db->worldState.variables.push_back(shipVariable("hull", 50));
        db->worldState.variables.push_back(shipVariable("hull_max", 60));
        db->worldState.variables.push_back(shipVariable("engines", 100, 100));
        db->worldState.variables.push_back(shipVariable("guns", 100, 100));
        db->worldState.variables.push_back(shipVariable("gunner", 0, 1));
        WorldVariable result;
        result.id = "magpie_result";
        result.type = VarType::Enum;
        result.values = {"none", "fighting", "yielded", "destroyed", "escaped", "boarded",
                         "taken", "let_go", "fled", "gave_up", "lost", "peace"};
        db->worldState.variables.push_back(result);
        db->items["spare_part"] = ItemDef{};
        db->items["spare_part"].id = "spare_part";
        db->items["spare_part"].stackSize = 10;

        MapDoc deck = db->maps["wells"];
        deck.id = "deck";
        deck.npcs.clear();
        deck.spawns = {SpawnPoint{"rail", {0, 1}}};
        deck.triggers.clear();
        db->maps["deck"] = deck;

        ShipConfig& ship = db->config.ship;
        ship.hull = "hull";
        ship.hullMax = "hull_max";
        ship.engines = "engines";
        ship.guns = "guns";
        ship.parts = "spare_part";
        ship.base = ShipStats{10, 10, 3, 1, 8, 0, 5};  // aim, evade, damage, armour, repair, board, flee
        ShipBonus gunner;
        gunner.label = "A gunner aboard";
        gunner.when = whenVarEquals("gunner", 1);
        gunner.add = ShipStats{15, 0, 0, 2, 0, 0, 0};
        ship.bonuses = {gunner};
        ship.ships = {magpie()};

        state.map = "wells";
        Entity me;
        me.id = 1;
        me.template_ = "player";
        me.pos = {0, 1};
        me.sheet.emplace();
        me.inventory.emplace();
        me.inventory->items = {{"spare_part", 2}};
        me.combat.emplace();
        me.combat->hp = 10;
        state.players.push_back({0, 1});
        state.entities.push_back(me);
        Entity osk;
        osk.id = 2;
        osk.template_ = "warden";
        osk.instance = "osk";
        osk.pos = {4, 2};
        osk.combat.emplace();
        osk.combat->hp = 10;
        state.entities.push_back(osk);
        state.nextEntityId = 3;
    }

    static OtherShip magpie() {
        OtherShip ship;
        ship.id = "magpie";
        ship.name = "The Magpie";
        ship.text = "A rust-red hull comes out of the haze.";
        ship.hull = 40;
        ship.engines = 20;
        ship.guns = 20;
        ship.stats = ShipStats{10, 20, 3, 1, 0, 0, 10};
        ship.range = 1;
        ship.startRange = 2;
        ship.hail = "osk";
        ship.boardMap = "deck";
        ship.boardSpawn = "rail";
        ship.result = "magpie_result";
        ship.onYield = logOnly("onYield");
        ship.onDestroyed = logOnly("onDestroyed");
        ship.onEscaped = logOnly("onEscaped");
        ship.onBoard = logOnly("onBoard");
        ship.onLetGo = logOnly("onLetGo");
        ship.onFled = logOnly("onFled");
        ship.onGaveUp = logOnly("onGaveUp");
        ship.onLost = logOnly("onLost");
        return ship;
    }

    OtherShip& magpieConfig() { return db->config.ship.ships.front(); }

    // The fight with the magpie as it stands at its start, log aside.
    ShipBattle& fightMagpie() {
        ShipBattle fight;
        fight.ship = "magpie";
        fight.hull = 40;
        fight.engines = 20;
        fight.guns = 20;
        fight.range = 2;
        state.shipBattle = fight;
        return *state.shipBattle;
    }

    std::unique_ptr<ContentDB> db;
    GameState state;
};

class ShipFixture : public ::testing::Test, public ShipWorld {};

}  // namespace bw::test
