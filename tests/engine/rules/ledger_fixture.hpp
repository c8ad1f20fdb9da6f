// A game whose days close with a ledger: the sample game without its own daily lines and papers,
// with the town's variables (treasury, salary, debt) and a few more, and player 0's character
// (entity 1) holding water; writers of the daily lines and of the conditions that decide them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/rules/world_variables.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {

// Holds while player 0 (or whoever is tested) carries at least this much water.
inline Condition waterAtLeast(std::int32_t litres) {
    Condition condition;
    condition.stat = ConditionStat::Water;
    condition.gte = litres;
    return condition;
}

// Holds while the variable is at least the value.
inline Condition varAtLeast(std::string var, std::int32_t value) {
    Condition condition;
    condition.var = std::move(var);
    condition.gte = value;
    return condition;
}

// Adds to a variable.
inline VarChange addTo(std::string var, std::int32_t amount) {
    VarChange change;
    change.var = std::move(var);
    change.add = amount;
    return change;
}

inline DailyLine dailyLine(std::string label, std::int32_t water, Condition when = {}) {
    DailyLine line;
    line.id = label;
    line.label = std::move(label);
    line.when = std::move(when);
    line.effects.water = water;
    return line;
}

struct LedgerGame {
    std::unique_ptr<ContentDB> db = sampleGame();
    GameState state;

    explicit LedgerGame(std::int32_t water = 0) {
        // Each case brings its own lines and papers, so the sample game's own are set aside.
        db->config.daily.clear();
        db->config.court.report.clear();
        for (const char* id : {"treasury", "salary", "debt", "water_left", "count"}) {
            WorldVariable variable;
            variable.id = id;
            variable.type = VarType::Int;
            db->worldState.variables.push_back(variable);
        }
        state.map = "wells";
        Entity character;
        character.id = 1;
        character.sheet.emplace();
        character.inventory.emplace().water = water;
        character.combat.emplace().hp = 10;
        state.players.push_back({0, 1});
        state.entities.push_back(std::move(character));
        state.nextEntityId = 2;
    }

    std::int32_t water() const { return state.findEntity(1)->inventory->water; }
    std::int32_t var(const char* id) const { return getVar(&state, *db, id); }
    void set(const char* id, std::int32_t value) { EXPECT_TRUE(setVar(state, *db, id, value)) << id; }

    // The town pays a salary out of a treasury.
    void town(std::int32_t treasury, std::int32_t salary) {
        db->config.town.treasury = "treasury";
        db->config.town.salary = "salary";
        set("treasury", treasury);
        set("salary", salary);
    }
};

}  // namespace bw::test
