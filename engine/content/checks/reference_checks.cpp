// The walk of every condition and effect in content for references into other records.
#include "engine/content/checks/reference_checks.hpp"

#include <cstdint>
#include <string>

#include "engine/content/db/record_files.hpp"
#include "engine/content/checks/referenced_map.hpp"
#include "engine/content/shared/condition_checks.hpp"

namespace bw {

namespace {

// The checks of one file: every walk hands its conditions and outcomes to the same few checks.
class ReferenceChecker {
public:
    // Looks into the conditions and effects of loaded content and reports those that name
    // something their target doesn't have, such as a stage missing from a quest.
    // validateQuestReferences goes through the tables in a fixed order, and for each record a
    // checker bound to that record's file is handed to a walk function. The walk knows where the
    // record keeps its conditions and effects and builds their key paths; the checker does the
    // lookups. It holds references and a view, so the database, the list and the file name must
    // outlive it.
    ReferenceChecker(const ContentDB& db, Diagnostics& diagnostics, std::string_view file)
        : db_(db), diagnostics_(diagnostics), file_(file) {}

    // Nested conditions come after their parent, all before any before none. `depth` counts
    // enclosing conditions: reading builds no deeper tree than kMaxReadDepth, and one made in code
    // is not followed past it, so the recursion stays as shallow as reading's.
    void condition(const Condition& c, std::string_view path, std::uint32_t depth = 0) const {
        // The quest must be named for its stage to be looked at. The parts are tested
        // independently, so one condition that names a quest, a variable and a companion can yield
        // several findings.
        if (!c.quest.empty()) questStage(c.quest, c.stage, joinKeyPath(path, "stage"));
        if (!c.var.empty()) enumValue(c.var, c.is, joinKeyPath(path, "is"));
        if (!c.companion.empty()) companion(c.companion, joinKeyPath(path, "companion"));
        // The field `is` serves two purposes: beside a variable it is an enum value, beside a
        // faction it is a reputation tier. An empty one beside a faction means there is no tier to
        // look up.
        if (!c.faction.empty() && !c.is.empty() && !hasReputationTier(c.is))
            error(joinKeyPath(path, "is"), "no reputation tier '" + c.is + "' in config.json");
        // The outermost condition has depth 0, so with a limit of 3 the depths 0, 1 and 2 are
        // checked and the children of depth 2 are not entered. The test stands after the checks
        // above so that the deepest level still gets its own.
        if (depth + 1 >= kMaxReadDepth) return;
        conditionList(c.all, path, "all", depth + 1);
        conditionList(c.any, path, "any", depth + 1);
        conditionList(c.none, path, "none", depth + 1);
    }

    // A condition no other check of the pass looks at: its structure first, then its references.
    void shapeAndReferences(const Condition& c, std::string_view path) const {
        validateCondition(c, diagnostics_, file_, path);
        condition(c, path);
    }

    // Takes the parts in a fixed order, each finding placed at the field that holds the bad name.
    // Lists are walked by index, so an approval for a wrong template is reported at, say,
    // approval[1].companion under the given path.
    void effects(const Effects& e, std::string_view path) const {
        if (!e.dismiss.empty()) companion(e.dismiss, joinKeyPath(path, "dismiss"));
        if (!e.release.empty()) companion(e.release, joinKeyPath(path, "release"));
        const std::string approval = joinKeyPath(path, "approval");
        for (std::size_t i = 0; i < e.approval.size(); ++i)
            companion(e.approval[i].companion, joinKeyPath(indexKeyPath(approval, i), "companion"));
        const std::string quests = joinKeyPath(path, "quests");
        for (std::size_t i = 0; i < e.quests.size(); ++i)
            questStage(e.quests[i].quest, e.quests[i].stage, joinKeyPath(indexKeyPath(quests, i), "stage"));
        const std::string vars = joinKeyPath(path, "vars");
        for (std::size_t i = 0; i < e.vars.size(); ++i)
            enumValue(e.vars[i].var, e.vars[i].to, joinKeyPath(indexKeyPath(vars, i), "to"));
        // Unlike an unknown quest or variable, an unknown cinematic is reported here, by its name
        // in the config.
        if (!e.cinematic.empty() && !hasCinematic(e.cinematic))
            error(joinKeyPath(path, "cinematic"), "no cinematic '" + e.cinematic + "' in config.json");
        // A map that isn't loaded is the field checks' finding; only a known map's spawns are looked at.
        if (e.travel) {
            const MapDoc* map = findReferencedMap(db_, e.travel->map);
            if (map != nullptr && map->findSpawn(e.travel->spawn) == nullptr)
                error(joinKeyPath(joinKeyPath(path, "travel"), "spawn"),
                      "no spawn '" + e.travel->spawn + "' on map '" + e.travel->map + "'");
        }
    }

    // Placements (objects, NPCs, loose items) shown only while their condition holds.
    template <class Placement>
    void visibility(const std::vector<Placement>& placements, std::string_view list) const {
        // Works for any placement type with an optional visibleWhen; placements without one are
        // skipped but still count in the index, so paths match the file.
        for (std::size_t i = 0; i < placements.size(); ++i)
            if (placements[i].visibleWhen)
                shapeAndReferences(*placements[i].visibleWhen, joinKeyPath(indexKeyPath(list, i), "visibleWhen"));
    }

private:
    // Path and message are taken by value so that callers can build them in place and have them
    // moved on; the file name is copied out of the view for each finding.
    void error(std::string path, std::string message) const {
        diagnostics_.error(std::string(file_), std::move(path), std::move(message));
    }

    // The other half of the recursion with condition(). The depth passed in is already that of the
    // children, so it goes on unchanged; raising it here as well would halve the levels reached.
    void conditionList(const std::vector<Condition>& list, std::string_view parent, std::string_view name,
                       std::uint32_t depth) const {
        if (list.empty()) return;
        const std::string at = joinKeyPath(parent, name);
        for (std::size_t i = 0; i < list.size(); ++i) condition(list[i], indexKeyPath(at, i), depth);
    }

    // A template that can be a companion, or be taken prisoner, may be dismissed and approve.
    void companion(const std::string& id, std::string path) const {
        const NpcTemplate* npc = db_.findNpcTemplate(id);
        // An unknown template is passed over without a finding, and either component is enough for
        // a known one.
        if (npc == nullptr || npc->companion || npc->capture) return;
        error(std::move(path), "'" + id + "' has no companion component (and no capture component)");
    }

    void questStage(const std::string& questId, const std::string& stage, std::string path) const {
        const QuestDef* quest = db_.findQuest(questId);
        // The not-started name is accepted though no stage bears it: validateQuest reserves it, so
        // it can't clash with a real stage. An unknown quest has no stages to compare with and is
        // passed over.
        if (quest == nullptr || stage == kQuestNotStarted || quest->findStage(stage) != nullptr) return;
        error(std::move(path), "quest '" + questId + "' has no stage '" + stage + "'");
    }

    void enumValue(const std::string& varId, const std::string& value, std::string path) const {
        // An empty value means nothing is compared or set by name, so the variable's type doesn't
        // matter then.
        if (value.empty()) return;
        const WorldVariable* variable = db_.worldState.findVariable(varId);
        if (variable == nullptr) return;
        // The type is settled before the value is sought, so a name given for a variable of
        // another type gets one finding about the type and none about the value.
        if (variable->type != VarType::Enum) {
            error(std::move(path), "'" + varId + "' is not an enum");
        } else if (variable->enumIndex(value) < 0) {
            error(std::move(path), "'" + varId + "' has no value '" + value + "'");
        }
    }

    bool hasReputationTier(std::string_view id) const {
        for (const ReputationTier& tier : db_.config.reputation)
            if (tier.id == id) return true;
        return false;
    }

    bool hasCinematic(std::string_view id) const {
        for (const Cinematic& cinematic : db_.config.cinematics)
            if (cinematic.id == id) return true;
        return false;
    }

    const ContentDB& db_;
    Diagnostics& diagnostics_;
    std::string_view file_;
};

// Each record of a table with the checker of its file, in id order.
template <class T, class Walk>
void eachRecord(const ContentDB& db, Diagnostics& diagnostics, const RecordTable<T>& table, std::string_view folder,
                Walk walk) {
    // The checker is a temporary made for each record, and it is gone when the walk returns; a
    // walk must not keep the reference it is given.
    forEachRecordFile(table, folder, [&](const T& record, std::string_view file) {
        walk(record, ReferenceChecker(db, diagnostics, file));
    });
}

// For each node its own effects come first, then each choice's effects and showWhen. The path
// grows along the way, as in nodes[1].choices[0].showWhen.
void walkDialogue(const Dialogue& dialogue, const ReferenceChecker& check) {
    for (std::size_t l = 0; l < dialogue.nodes.size(); ++l) {
        const DialogueNode& node = dialogue.nodes[l];
        const std::string at = indexKeyPath("nodes", l);
        check.effects(node.effects, joinKeyPath(at, "effects"));
        const std::string choices = joinKeyPath(at, "choices");
        for (std::size_t i = 0; i < node.choices.size(); ++i) {
            const DialogueChoice& choice = node.choices[i];
            const std::string choiceAt = indexKeyPath(choices, i);
            check.effects(choice.effects, joinKeyPath(choiceAt, "effects"));
            if (choice.showWhen) check.condition(*choice.showWhen, joinKeyPath(choiceAt, "showWhen"));
        }
    }
}

// Uses the check that includes structure, for the placements as well as the overlays.
void walkMapConditions(const MapDoc& map, const ReferenceChecker& check) {
    check.visibility(map.objects, "objects");
    check.visibility(map.npcs, "npcs");
    check.visibility(map.items, "items");
    for (std::size_t i = 0; i < map.overlays.size(); ++i) {
        const std::string at = indexKeyPath("overlays", i);
        // An overlay's own condition isn't optional and is always checked; the objects it brings
        // may each carry a further visibility condition, reported beneath the overlay's path.
        check.shapeAndReferences(map.overlays[i].when, joinKeyPath(at, "when"));
        check.visibility(map.overlays[i].objects, joinKeyPath(at, "objects"));
    }
}

// Only the references of a trigger's condition are looked at here, not its structure, which sets
// this walk apart from the one over placements and overlays.
void walkMapTriggers(const MapDoc& map, const ReferenceChecker& check) {
    for (std::size_t i = 0; i < map.triggers.size(); ++i) {
        const std::string at = indexKeyPath("triggers", i);
        check.effects(map.triggers[i].effects, joinKeyPath(at, "effects"));
        if (map.triggers[i].when) check.condition(*map.triggers[i].when, joinKeyPath(at, "when"));
    }
}

// validateObjectTemplate checks the structure of these same conditions, so only their references
// are followed here; using shapeAndReferences would report a malformed line twice.
void walkSign(const ObjectTemplate& object, const ReferenceChecker& check) {
    if (!object.sign) return;
    for (std::size_t i = 0; i < object.sign->lines.size(); ++i)
        if (object.sign->lines[i].when)
            check.condition(*object.sign->lines[i].when, joinKeyPath(indexKeyPath("sign.lines", i), "when"));
}

// A rule always has a condition, so there is no test for its presence, unlike with triggers and
// choices.
void walkWorldRules(const WorldState& worldState, const ReferenceChecker& check) {
    for (std::size_t i = 0; i < worldState.rules.size(); ++i) {
        const std::string at = indexKeyPath("rules", i);
        check.effects(worldState.rules[i].effects, joinKeyPath(at, "effects"));
        check.condition(worldState.rules[i].when, joinKeyPath(at, "when"));
    }
}

void walkItemUse(const ItemDef& item, const ReferenceChecker& check) {
    if (item.use) check.effects(item.use->effects, "use.effects");
}

// Covers the three places where a stage refers to other records: its effects, its transitions and
// its targets. The structure of the conditions is left to validateQuest and validateQuestTargets.
void walkQuest(const QuestDef& quest, const ReferenceChecker& check) {
    for (std::size_t v = 0; v < quest.stages.size(); ++v) {
        const QuestStage& stage = quest.stages[v];
        const std::string at = indexKeyPath("stages", v);
        check.effects(stage.effects, joinKeyPath(at, "effects"));
        const std::string transitions = joinKeyPath(at, "advanceWhen");
        for (std::size_t i = 0; i < stage.advanceWhen.size(); ++i)
            check.condition(stage.advanceWhen[i].when, joinKeyPath(indexKeyPath(transitions, i), "when"));
        const std::string targets = joinKeyPath(at, "targets");
        for (std::size_t i = 0; i < stage.targets.size(); ++i) {
            const StageTarget& target = stage.targets[i];
            const std::string targetAt = indexKeyPath(targets, i);
            if (target.when) check.condition(*target.when, joinKeyPath(targetAt, "when"));
            if (target.done) check.condition(*target.done, joinKeyPath(targetAt, "done"));
        }
    }
}

}  // namespace

// The order of these calls is the order of the findings. Maps are gone through twice, so the
// visibility findings of all maps come before the trigger findings of any. The world state is a
// single record rather than a table, hence the direct call with its file name.
void validateQuestReferences(const ContentDB& db, Diagnostics& diagnostics) {
    eachRecord(db, diagnostics, db.dialogues, "dialogue", walkDialogue);
    eachRecord(db, diagnostics, db.maps, "maps", walkMapConditions);
    eachRecord(db, diagnostics, db.maps, "maps", walkMapTriggers);
    eachRecord(db, diagnostics, db.objects, "objects", walkSign);
    walkWorldRules(db.worldState, ReferenceChecker(db, diagnostics, "worldstate.json"));
    eachRecord(db, diagnostics, db.items, "items", walkItemUse);
    eachRecord(db, diagnostics, db.quests, "quests", walkQuest);
}

// Runs the same effect checks on one set of effects that the caller holds, with findings placed
// under the caller's file and path. The checker lives only for this call.
void validateEffectRefs(const ContentDB& db, Diagnostics& diagnostics, const Effects& effects, std::string_view file,
                        std::string_view path) {
    ReferenceChecker(db, diagnostics, file).effects(effects, path);
}

}  // namespace bw
