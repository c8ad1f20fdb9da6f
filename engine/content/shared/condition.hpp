// bw::Condition, the scripted test of content: all, any or none of nested conditions, or one
// subject (attribute, skill, variable, item, quest stage, faction, companion, ...) with the
// comparisons that apply to it. Which combinations make sense, and what a condition means, are
// the content rules' business; this file only holds the record, its field list and its readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

// The character stats a condition can name.
enum class ConditionStat : std::uint8_t { Level, Xp, Water, Day, Parched, Hour, Clock };

template <>
struct EnumNames<ConditionStat> {
    static constexpr std::string_view names[] = {"level", "xp", "water", "day", "parched", "hour", "clock"};
};

struct Condition {
    // A condition is a tree: each node owns its children. Reading stops at kMaxReadDepth levels,
    // so no tree built from a document is deep enough to make destruction recurse far.
    std::vector<Condition> all;
    std::vector<Condition> any;
    std::vector<Condition> none;
    std::string attribute;
    std::string skill;
    std::string perk;
    std::string var;
    std::string item;
    std::string quest;
    std::string stage;  // a stage of `quest`
    std::string faction;
    std::string companion;
    std::string background;  // an entry of the configuration's backgrounds
    std::string equipped;
    std::string tag;  // an item tag
    std::string placed;
    std::string placedTag;
    std::string zone;  // a zone of a map
    std::string met;
    std::string visited;
    std::string dead;
    std::optional<ConditionStat> stat;
    std::optional<std::int32_t> gte;
    std::optional<std::int32_t> lte;
    std::optional<std::int32_t> eq;
    std::string is;    // an enumeration value or tier name
    std::string than;  // a second variable subtracted before comparing
    bool since = false;

    bool operator==(const Condition&) const = default;

    // How many subjects the condition names: one per non-empty subject id, one for a present
    // stat, one for `placed`/`placedTag` (together or alone) and one for a player-zone test.
    // `stage`, `is`, `than`, `since` and the comparisons are never subjects.
    std::int32_t subjectCount() const;

    // `zone` alone (without `placed` or `placedTag`): a player stands in the zone. Beside a
    // set-down subject the zone only filters what is counted.
    bool isPlayerZoneCondition() const;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using C = Condition;
        visit(field(&C::all, "all", "All of").omitIfDefault());
        visit(field(&C::any, "any", "Any of").omitIfDefault());
        visit(field(&C::none, "none", "None of").omitIfDefault());
        visit(idField(&C::attribute, "attribute", "Attribute").ref(RefKind::Attribute).omitIfDefault());
        visit(idField(&C::skill, "skill", "Skill").ref(RefKind::Skill).omitIfDefault());
        visit(idField(&C::perk, "perk", "Perk").ref(RefKind::Perk).omitIfDefault());
        visit(idField(&C::var, "var", "Variable").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&C::item, "item", "Item").ref(RefKind::Item).omitIfDefault());
        visit(idField(&C::quest, "quest", "Quest").ref(RefKind::Quest).omitIfDefault());
        visit(idField(&C::stage, "stage", "Quest stage").omitIfDefault());
        visit(idField(&C::faction, "faction", "Faction reputation").ref(RefKind::Faction).omitIfDefault());
        visit(idField(&C::companion, "companion", "Companion approval").ref(RefKind::NpcTemplate).omitIfDefault());
        visit(idField(&C::background, "background", "Background")
                  .help("The player's background id (config backgrounds)")
                  .omitIfDefault());
        visit(idField(&C::equipped, "equipped", "Equipped")
                  .ref(RefKind::Item)
                  .help("Worn or held in an equipment slot")
                  .omitIfDefault());
        visit(idField(&C::tag, "tag", "Carried of a kind (item tag)")
                  .help("How many carried things have this tag: contraband, cargo")
                  .omitIfDefault());
        visit(idField(&C::placed, "placed", "Set down (item)")
                  .ref(RefKind::Item)
                  .help("How many of this item are set down; 'is': facing that way")
                  .omitIfDefault());
        visit(idField(&C::placedTag, "placedTag", "Set down of a kind (item tag)")
                  .help("How many set down have this tag; 'is': facing that way")
                  .omitIfDefault());
        visit(idField(&C::zone, "zone", "In zone")
                  .help("With set down: only those inside this zone. Alone: a player stands in this zone of the "
                        "current map")
                  .omitIfDefault());
        visit(idField(&C::met, "met", "Met (NPC)")
                  .ref(RefKind::NpcTemplate)
                  .help("The party has talked with them before (a conversation ended)")
                  .omitIfDefault());
        visit(idField(&C::visited, "visited", "Visited (map)")
                  .ref(RefKind::Map)
                  .help("The party has been there")
                  .omitIfDefault());
        visit(idField(&C::dead, "dead", "Dead (NPC)")
                  .ref(RefKind::NpcTemplate)
                  .help("Someone of this NPC template is dead")
                  .omitIfDefault());
        visit(field(&C::stat, "stat", "Character stat").omitIfDefault());
        visit(field(&C::gte, "gte", "At least").omitIfDefault());
        visit(field(&C::lte, "lte", "At most").omitIfDefault());
        visit(field(&C::eq, "eq", "Equals").omitIfDefault());
        visit(textField(&C::is, "is", "Is (enum value / tier)").omitIfDefault());
        visit(idField(&C::than, "than", "Minus variable")
                  .ref(RefKind::WorldVariable)
                  .help("With a variable: compare it minus this one")
                  .omitIfDefault());
        visit(field(&C::since, "since", "Days since")
                  .help("With a variable holding a day: compare the days since then")
                  .omitIfDefault());
    }
};

void readCondition(const ordered_json& value, Condition& target, const ReadContext& context, std::string_view path);
void readConditionList(const ordered_json& value, std::vector<Condition>& target, const ReadContext& context,
                       std::string_view path);
void readOptionalCondition(const ordered_json& value, std::optional<Condition>& target, const ReadContext& context,
                           std::string_view path);
void readConditionStat(const ordered_json& value, ConditionStat& target, const ReadContext& context,
                       std::string_view path);

// Every key flagged omit-if-default: only what the condition tests is written (empty lists and
// strings, absent comparisons and a false `since` are left out), so one that tests nothing is {}.
ordered_json writeCondition(const Condition& condition);
// One object per condition in list order; a condition that tests nothing stays in the list as {}.
ordered_json writeConditionList(const std::vector<Condition>& conditions);
// The stat's name; a value outside the table is the empty string.
ordered_json writeConditionStat(ConditionStat stat);
// Field checks through the validating walk: ill-formed and unresolved ids, at every level of
// nesting. Which keys may stand together is checked by `validateCondition` (condition_checks.hpp).
void validateConditionFields(const Condition& condition, const ValidationContext& context, std::string_view path);
// Absent: "required field is missing" when the field is required; present: its fields at `path`.
void checkOptionalCondition(const std::optional<Condition>& condition, const FieldInfo& field,
                            const ValidationContext& context, std::string_view path);

}  // namespace bw
