// A small fight for the combat tests: "field", 10 x 6 of dirt (walls may be laid on it before the
// first move), player 0's character (entity 1) at (1,2) with 40 in blades, 30 HP and a knife; and
// bandits of the "raiders" (template "bandit", 20 HP, each placed on the map under its instance
// id). Hits are certain unless a test says otherwise, so no draw decides them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {

struct Fight {
    Fight() : db(std::make_unique<ContentDB>(worldSource())) {
        db->maps["field"] = openMap("field", 10, 6);
        db->config.combat.bodyPlans = {BodyPlan{"human", {}}};
        db->config.combat.minHitChance = 100;
        db->config.combat.maxHitChance = 100;
        db->config.coopGetUpPercent = 0;

        NpcTemplate bandit = *db->findNpcTemplate("warden");
        bandit.id = "bandit";
        bandit.name = "Bandit";
        bandit.faction = "raiders";
        bandit.dialogue.clear();
        db->npcTemplates["bandit"] = bandit;
        FactionDef raiders;
        raiders.id = "raiders";
        raiders.name = "the Raiders";
        db->factions["raiders"] = raiders;
        addWeapon("stick", 5, 5);

        state.map = "field";
        addPlayerCharacter(0, {1, 2});
    }

    ItemDef& addWeapon(const std::string& id, std::int32_t damageMin, std::int32_t damageMax) {
        ItemDef& item = db->items[id];
        item.id = id;
        item.name = id;
        item.weapon.emplace();
        item.weapon->skill = "blades";
        item.weapon->apCost = 2;
        item.weapon->range = 20;
        item.weapon->damageMin = damageMin;
        item.weapon->damageMax = damageMax;
        return item;
    }

    Entity& addPlayerCharacter(std::uint8_t player, TilePos pos) {
        Entity character = actor(player + 1u, "", pos);
        character.template_ = "player";
        character.sheet.emplace();
        character.sheet->name = "Player " + std::to_string(player + 1);
        character.sheet->skills = {{"blades", 40}};
        character.inventory.emplace();
        character.inventory->items = {{"stick", 1}};
        character.inventory->weapon = "stick";
        character.combat.emplace();
        character.combat->hp = 30;
        character.combat->ap = 10;
        state.players.push_back(PlayerSlot{player, character.id});
        return insert(std::move(character));
    }

    // A bandit of the template (placed on the map under the instance id, before the first move).
    Entity& addBandit(std::uint32_t id, const std::string& instance, TilePos pos, const std::string& npcTemplate = "bandit") {
        NpcPlacement placement;
        placement.id = instance;
        placement.template_ = npcTemplate;
        placement.pos = pos;
        db->maps["field"].npcs.push_back(placement);
        Entity bandit = actor(id, instance, pos);
        bandit.template_ = npcTemplate;
        bandit.sheet.emplace();
        bandit.sheet->name = "Bandit";
        bandit.inventory.emplace();
        bandit.combat.emplace();
        bandit.combat->hp = 20;
        bandit.combat->ap = 10;
        return insert(std::move(bandit));
    }

    Entity& insert(Entity entity) {
        auto at = state.entities.begin();
        while (at != state.entities.end() && at->id < entity.id) ++at;
        state.nextEntityId = std::max(state.nextEntityId, entity.id + 1);
        return *state.entities.insert(at, std::move(entity));
    }

    Entity& entity(std::uint32_t id) { return *state.findEntity(id); }
    CombatState& combat(std::uint32_t id) { return *state.findEntity(id)->combat; }

    template <class E>
    static std::vector<E> eventsOf(const EventList& events) {
        std::vector<E> found;
        for (const Event& event : events)
            if (const E* wanted = std::get_if<E>(&event)) found.push_back(*wanted);
        return found;
    }

    static std::vector<std::string> logLines(const EventList& events) {
        std::vector<std::string> lines;
        for (const LogLine& line : eventsOf<LogLine>(events)) lines.push_back(line.text);
        return lines;
    }

    std::unique_ptr<ContentDB> db;
    GameState state;
};

}  // namespace bw::test
