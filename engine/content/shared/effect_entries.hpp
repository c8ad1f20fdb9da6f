// The small entry records an `Effects` holds in its lists (variable, item, quest-stage, timer,
// reputation, kill and approval changes) and optional parts (travel, capture, ship action). Some
// fresh entries are not all zero (percent 100, count 1, days 1): list elements start from them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

// One change of a world-state variable.
struct VarChange {
    std::string var;
    std::optional<std::int32_t> set;  // absent is not 0: absent sets nothing
    std::optional<std::int32_t> add;
    std::string to;  // a value name of an enumeration variable
    std::string addVar;
    std::int32_t percent = 100;  // of addVar's value; an addVar without percent adds all of it
    bool today = false;

    bool operator==(const VarChange&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&VarChange::var, "var", "Variable").required().ref(RefKind::WorldVariable));
        visit(field(&VarChange::set, "set", "Set to").omitIfDefault());
        visit(field(&VarChange::add, "add", "Add").omitIfDefault());
        visit(textField(&VarChange::to, "to", "Set to (enum value)").omitIfDefault());
        visit(idField(&VarChange::addVar, "addVar", "Add variable")
                  .ref(RefKind::WorldVariable)
                  .help("Add this variable's value (x percent / 100)")
                  .omitIfDefault());
        visit(field(&VarChange::percent, "percent", "Percent of it").omitIfDefault());
        visit(field(&VarChange::today, "today", "Set to today")
                  .help("The day number now (for 'days since' conditions)")
                  .omitIfDefault());
    }
};

// Items given (positive count) or taken (negative).
struct ItemChange {
    std::string item;
    std::int32_t count = 1;

    bool operator==(const ItemChange&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&ItemChange::item, "item", "Item").required().ref(RefKind::Item));
        visit(field(&ItemChange::count, "count", "Count (+give / -take)"));
    }
};

// A quest moved to a stage; the stage is checked against the quest, not by a reference kind.
struct QuestStageSet {
    std::string quest;
    std::string stage;

    bool operator==(const QuestStageSet&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&QuestStageSet::quest, "quest", "Quest").required().ref(RefKind::Quest));
        visit(idField(&QuestStageSet::stage, "stage", "Stage").required());
    }
};

// A named timer started; `Effects::stopTimers` names timers by the same id.
struct TimerStart {
    std::string id;
    std::string label;
    std::int32_t days = 1;

    bool operator==(const TimerStart&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&TimerStart::id, "id", "Timer ID").required());
        visit(textField(&TimerStart::label, "label", "Label").required());
        visit(field(&TimerStart::days, "days", "Days").range(0, 1000));
    }
};

struct ReputationChange {
    std::string faction;
    std::int32_t add = 0;

    bool operator==(const ReputationChange&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&ReputationChange::faction, "faction", "Faction").required().ref(RefKind::Faction));
        visit(field(&ReputationChange::add, "add", "Add").range(-200, 200));
    }
};

// A placed NPC of the current map killed, optionally in a given death style.
struct KillOrder {
    std::string instance;
    std::string style;  // a death style: a record with no reference kind, so a plain id

    bool operator==(const KillOrder&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&KillOrder::instance, "instance", "NPC instance").required());
        visit(idField(&KillOrder::style, "style", "Death style").omitIfDefault());
    }
};

struct ApprovalChange {
    std::string companion;
    std::int32_t add = 0;

    bool operator==(const ApprovalChange&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&ApprovalChange::companion, "companion", "Companion").required().ref(RefKind::NpcTemplate));
        visit(field(&ApprovalChange::add, "add", "Add").range(-200, 200));
    }
};

// Where the party travels to; the spawn is checked against the map, not by a reference kind.
struct TravelTarget {
    std::string map;
    std::string spawn;

    bool operator==(const TravelTarget&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&TravelTarget::map, "map", "Map").required().ref(RefKind::Map));
        visit(idField(&TravelTarget::spawn, "spawn", "Spawn").required());
    }
};

struct CaptureAction {
    bool surrender = false;
    bool restrain = false;
    std::string deliver;

    bool operator==(const CaptureAction&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&CaptureAction::surrender, "surrender", "Speaker gives up").omitIfDefault());
        visit(field(&CaptureAction::restrain, "restrain", "Irons on the speaker").omitIfDefault());
        visit(idField(&CaptureAction::deliver, "deliver", "Hand over prisoner")
                  .ref(RefKind::NpcTemplate)
                  .omitIfDefault());
    }
};

struct ShipAction {
    std::string battle;  // a ship of the configuration's ship section
    bool yield = false;
    bool peace = false;

    bool operator==(const ShipAction&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&ShipAction::battle, "battle", "Start a fight with (ship)").omitIfDefault());
        visit(field(&ShipAction::yield, "yield", "They strike their colours").omitIfDefault());
        visit(field(&ShipAction::peace, "peace", "The fight's off").omitIfDefault());
    }
};

void readVarChange(const ordered_json& value, VarChange& target, const ReadContext& context, std::string_view path);
void readVarChangeList(const ordered_json& value, std::vector<VarChange>& target, const ReadContext& context,
                       std::string_view path);
void readItemChange(const ordered_json& value, ItemChange& target, const ReadContext& context, std::string_view path);
void readItemChangeList(const ordered_json& value, std::vector<ItemChange>& target, const ReadContext& context,
                        std::string_view path);
void readQuestStageSet(const ordered_json& value, QuestStageSet& target, const ReadContext& context,
                       std::string_view path);
void readQuestStageSetList(const ordered_json& value, std::vector<QuestStageSet>& target, const ReadContext& context,
                           std::string_view path);
void readTimerStart(const ordered_json& value, TimerStart& target, const ReadContext& context, std::string_view path);
void readTimerStartList(const ordered_json& value, std::vector<TimerStart>& target, const ReadContext& context,
                        std::string_view path);
void readReputationChange(const ordered_json& value, ReputationChange& target, const ReadContext& context,
                          std::string_view path);
void readReputationChangeList(const ordered_json& value, std::vector<ReputationChange>& target,
                              const ReadContext& context, std::string_view path);
void readKillOrder(const ordered_json& value, KillOrder& target, const ReadContext& context, std::string_view path);
void readKillOrderList(const ordered_json& value, std::vector<KillOrder>& target, const ReadContext& context,
                       std::string_view path);
void readApprovalChange(const ordered_json& value, ApprovalChange& target, const ReadContext& context,
                        std::string_view path);
void readApprovalChangeList(const ordered_json& value, std::vector<ApprovalChange>& target,
                            const ReadContext& context, std::string_view path);
void readTravelTarget(const ordered_json& value, TravelTarget& target, const ReadContext& context,
                      std::string_view path);
void readOptionalTravelTarget(const ordered_json& value, std::optional<TravelTarget>& target,
                              const ReadContext& context, std::string_view path);
void readCaptureAction(const ordered_json& value, CaptureAction& target, const ReadContext& context,
                       std::string_view path);
void readOptionalCaptureAction(const ordered_json& value, std::optional<CaptureAction>& target,
                               const ReadContext& context, std::string_view path);
void readShipAction(const ordered_json& value, ShipAction& target, const ReadContext& context, std::string_view path);
void readOptionalShipAction(const ordered_json& value, std::optional<ShipAction>& target, const ReadContext& context,
                            std::string_view path);

}  // namespace bw
