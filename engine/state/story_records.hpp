// How the story stands: quest progress (`QuestProgress`), standings with factions
// (`FactionStanding`), map triggers (`TriggerState`), running timers (`Timer`) and the world
// rules of worldstate.json (`RuleState`).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

struct QuestProgress {
    std::string quest;
    std::string stage;
    std::vector<std::string> history;  // every stage set, in order; the last equals `stage`

    bool operator==(const QuestProgress&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&QuestProgress::quest, "quest", "Quest"));
        visit(idField(&QuestProgress::stage, "stage", "Stage"));
        visit(idListField(&QuestProgress::history, "history", "History"));
    }
};

struct FactionStanding {
    std::string faction;
    std::int32_t value = 0;  // -100 to 100

    bool operator==(const FactionStanding&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&FactionStanding::faction, "faction", "Faction").ref(RefKind::Faction));
        visit(field(&FactionStanding::value, "value", "Value"));
    }
};

struct TriggerState {
    std::string map;
    std::string trigger;
    bool fired = false;
    bool occupied = false;  // a zone trigger: a living player's character stood in it at the last check

    bool operator==(const TriggerState&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&TriggerState::map, "map", "Map"));
        visit(idField(&TriggerState::trigger, "trigger", "Trigger"));
        visit(field(&TriggerState::fired, "fired", "Fired"));
        visit(field(&TriggerState::occupied, "occupied", "Occupied"));
    }
};

struct Timer {
    std::string id;
    std::string label;
    std::int32_t dueDay = 0;  // the day number on which it runs out

    bool operator==(const Timer&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&Timer::id, "id", "ID"));
        visit(textField(&Timer::label, "label", "Label"));
        visit(field(&Timer::dueDay, "dueDay", "Due day"));
    }
};

struct RuleState {
    std::string rule;
    bool lastTrue = false;
    bool fired = false;
    std::int32_t pendingDay = -1;  // the day a delayed firing falls due; -1: none pending

    bool operator==(const RuleState&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&RuleState::rule, "rule", "Rule"));
        visit(field(&RuleState::lastTrue, "lastTrue", "Was true"));
        visit(field(&RuleState::fired, "fired", "Fired"));
        visit(field(&RuleState::pendingDay, "pendingDay", "Pending day"));
    }
};

}  // namespace bw
