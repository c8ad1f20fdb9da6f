// A quest (quests/<id>.json): a graph of stages the party moves through, each with its journal
// line, the effects of reaching it, its ways out and what the player is shown meanwhile. The stage
// graph itself is checked by the content rules, not here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "engine/content/shared/effects.hpp"
#include "engine/content/types/editor_pos.hpp"
#include "schema/schema.hpp"

namespace bw {

// The stage id a quest without progress reads as; no stage of a quest may take it.
inline constexpr std::string_view kQuestNotStarted = "not_started";

// A way out of a stage: when `when` holds, the quest goes to the stage `to`.
struct StageTransition {
    Condition when;
    std::string to;  // a stage id of the same quest

    bool operator==(const StageTransition&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&StageTransition::when, "when", "When"));
        visit(idField(&StageTransition::to, "to", "Go to stage").required());
    }
};

// A marker on a map: over a placed NPC or object, or over a tile when `instance` is empty.
struct StageTarget {
    std::string map;
    std::string instance;
    TilePos tile;
    std::optional<Condition> when;  // absent: marked always
    std::string label;
    std::optional<Condition> done;
    bool optional = false;

    bool operator==(const StageTarget&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using T = StageTarget;
        visit(idField(&T::map, "map", "Map").required().ref(RefKind::Map));
        visit(idField(&T::instance, "instance", "NPC or object")
                  .omitIfDefault()
                  .help("A placed instance id on that map; empty: the tile"));
        visit(field(&T::tile, "tile", "Tile").omitIfDefault());
        visit(field(&T::when, "when", "Marked while")
                  .omitIfDefault()
                  .help("Only marked while this holds (a step inside the stage); empty: always"));
        visit(textField(&T::label, "label", "Step")
                  .omitIfDefault()
                  .help("What to do there, in a few words: shown on hover and in the objective's checklist"));
        visit(field(&T::done, "done", "Done when").omitIfDefault().help("The step is done: ticked off, marker gone"));
        visit(field(&T::optional, "optional", "One way of several")
                  .omitIfDefault()
                  .help("An alternative, or not needed for the stage: hollow marker, 'or' in the checklist"));
    }
};

struct QuestStage {
    std::string id;
    std::string log;
    bool final = false;
    std::string outcome;
    Effects effects;
    std::vector<StageTransition> advanceWhen;
    EditorPos pos;
    std::string objective;
    std::string marker;  // a survey-map location id
    std::vector<StageTarget> targets;

    bool operator==(const QuestStage&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using S = QuestStage;
        visit(idField(&S::id, "id", "Stage ID").required());
        visit(textField(&S::log, "log", "Log entry"));
        visit(field(&S::final, "final", "Final (an outcome)"));
        visit(textField(&S::outcome, "outcome", "Outcome label").omitIfDefault());
        visit(field(&S::effects, "effects", "Effects on reaching it").omitIfDefault());
        visit(field(&S::advanceWhen, "advanceWhen", "Advance when").omitIfDefault());
        visit(field(&S::pos, "pos", "Editor position").omitIfDefault());
        visit(textField(&S::objective, "objective", "Objective (HUD)")
                  .omitIfDefault()
                  .help("One short line: what to do now, and where"));
        visit(idField(&S::marker, "marker", "Map marker")
                  .omitIfDefault()
                  .help("Survey map location ID pinned while at this stage"));
        visit(field(&S::targets, "targets", "Markers on the map")
                  .omitIfDefault()
                  .help("Who to talk to, what to use, where to go: a marker over it"));
    }
};

struct QuestDef {
    std::int32_t schemaVersion = 1;
    std::string id;
    std::string title;
    std::vector<QuestStage> stages;
    bool main = false;
    bool contract = false;

    bool operator==(const QuestDef&) const = default;

    // The first stage with exactly this id, or null; a plain walk, quests have a handful of stages.
    const QuestStage* findStage(std::string_view id) const;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using Q = QuestDef;
        visit(field(&Q::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(idField(&Q::id, "id", "ID").notOverridable().required());
        visit(textField(&Q::title, "title", "Title").required());
        visit(field(&Q::stages, "stages", "Stages").required());
        visit(field(&Q::main, "main", "Main quest").omitIfDefault());
        visit(field(&Q::contract, "contract", "Contract")
                  .omitIfDefault()
                  .help("A job for pay: the ledger screen lists it with its deadline"));
    }
};

void readQuestDef(const ordered_json& value, QuestDef& target, const ReadContext& context, std::string_view path);
void readQuestStageList(const ordered_json& value, std::vector<QuestStage>& target, const ReadContext& context,
                        std::string_view path);
void readQuestStage(const ordered_json& value, QuestStage& target, const ReadContext& context, std::string_view path);
void readStageTransitionList(const ordered_json& value, std::vector<StageTransition>& target,
                             const ReadContext& context, std::string_view path);
void readStageTransition(const ordered_json& value, StageTransition& target, const ReadContext& context,
                         std::string_view path);
void readStageTargetList(const ordered_json& value, std::vector<StageTarget>& target, const ReadContext& context,
                         std::string_view path);
void readStageTarget(const ordered_json& value, StageTarget& target, const ReadContext& context,
                     std::string_view path);

}  // namespace bw
