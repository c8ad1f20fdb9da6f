// A market on the sample game's "wells" for the tests of prices and trade: the dealer Vell (entity
// 5, placement "vell", faction "traders") stands by the pump with a trade open to player 0's
// character (entity 1); goods of plain, metal, rare and relic kinds; the price variable "price"
// (no bounds), two markets and three reputation tiers; a hold when asked for. A test changes what
// its case needs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {

class TradeFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t kPlayer = 1;
    static constexpr std::uint32_t kDealer = 5;

    TradeFixture() : db(worldSource()) {
        // value, tags, stack size
        addGoods("jerky", 7, {}, 20);
        addGoods("bolt", 5, {"metal"}, 20);
        addGoods("gem", 100000, {"metal", "rare"}, 9999);
        addGoods("star", 100000, {"rare"});
        addGoods("idol", 20, {"relic", "metal"});
        addGoods("ore", 4, {"cargo", "metal"}, 10);

        FactionDef traders;
        traders.id = "traders";
        traders.name = "Traders";
        db.factions["traders"] = traders;

        NpcTemplate dealer = *db.findNpcTemplate("warden");
        dealer.id = "dealer";
        dealer.name = "Vell";
        dealer.faction = "traders";
        dealer.trader = true;
        dealer.buys = {TraderTaste{"metal", 80}, TraderTaste{"rare", 120}};
        dealer.refuses = {"relic"};
        db.npcTemplates["dealer"] = dealer;
        NpcPlacement vell;
        vell.id = "vell";
        vell.template_ = "dealer";
        vell.pos = {4, 1};
        db.maps["wells"].npcs.push_back(vell);

        for (const char* id : {"price", "glut_metal", "glut_rare"}) {
            WorldVariable variable;
            variable.id = id;
            variable.type = VarType::Int;
            variable.default_ = std::string(id) == "price" ? 100 : 0;
            db.worldState.variables.push_back(variable);
        }
        db.config.priceVar = "price";
        db.config.markets = {Market{"metal", "glut_metal", 3, 40}, Market{"rare", "glut_rare", 5, 60}};
        db.config.reputation = {tier("low", -100, 150), tier("mid", 0, 100), tier("high", 50, 80)};
        db.config.skillUses.barter = "locks";  // pivot 20, 3 % per 10 points, at most 25 %
    }

    void addGoods(const std::string& id, std::int32_t value, std::vector<std::string> tags,
                  std::int32_t stackSize = 1) {
        ItemDef item;
        item.id = id;
        item.name = id;
        item.value = value;
        item.tags = std::move(tags);
        item.stackSize = stackSize;
        db.items[id] = item;
    }

    // The ship's hold: ore (kind "cargo") counts against the variable "hold", `size` by default.
    void addHold(std::int32_t size) {
        db.config.ship.cargoTag = "cargo";
        db.config.ship.cargoSpace = "hold";
        WorldVariable hold;
        hold.id = "hold";
        hold.type = VarType::Int;
        hold.default_ = size;
        db.worldState.variables.push_back(hold);
    }

    static ReputationTier tier(std::string id, std::int32_t min, std::int32_t pricePercent) {
        ReputationTier made;
        made.id = id;
        made.name = std::move(id);
        made.min = min;
        made.pricePercent = pricePercent;
        return made;
    }

    // Someone standing on "wells" with a sheet, an inventory and 10 hp; an NPC with a placement id.
    static Entity person(std::uint32_t id, TilePos pos, std::string instance = {}) {
        Entity entity = actor(id, std::move(instance), pos);
        entity.template_ = entity.instance.empty() ? "player" : "dealer";
        entity.sheet.emplace();
        entity.inventory.emplace();
        entity.combat.emplace();
        entity.combat->hp = 10;
        return entity;
    }

    // Player 0 at the gate with 100 L; Vell with 1000 L, ten jerky and a knife in hand; trading.
    static GameState market() {
        GameState state;
        state.map = "wells";
        Entity player = person(kPlayer, {0, 1});
        player.inventory->water = 100;
        state.players.push_back(PlayerSlot{0, kPlayer});
        state.entities.push_back(std::move(player));
        Entity vell = person(kDealer, {4, 1}, "vell");
        vell.inventory->water = 1000;
        vell.inventory->items = {KitItem{"jerky", 10}, KitItem{"knife", 1}};
        vell.inventory->weapon = "knife";
        state.entities.push_back(std::move(vell));
        state.nextEntityId = kDealer + 1;
        state.trade = TradeSession{0, kDealer};
        return state;
    }

    static Kit& kitOf(GameState& state, std::uint32_t entity) { return *state.findEntity(entity)->inventory; }

    static void setStanding(GameState& state, std::int32_t value) {
        state.reputation = {FactionStanding{"traders", value}};
    }

    static void storeVar(GameState& state, std::string id, std::int32_t value) {
        for (VarValue& held : state.vars)
            if (held.id == id) {
                held.value = value;
                return;
            }
        state.vars.push_back(VarValue{std::move(id), value});
        std::sort(state.vars.begin(), state.vars.end(),
                  [](const VarValue& a, const VarValue& b) { return a.id < b.id; });
    }

    static void setBarter(GameState& state, std::int32_t points) {
        state.findEntity(kPlayer)->sheet->skills = {IdValue{"locks", points}};
    }

    ContentDB db;
};

}  // namespace bw::test
