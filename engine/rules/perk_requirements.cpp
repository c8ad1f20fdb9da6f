// Perk refusals and the phrases of requirements.
#include "engine/rules/perk_requirements.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/content/db/content_names.hpp"
#include "engine/rules/character_sheets.hpp"
#include "engine/rules/condition_evaluation.hpp"

namespace bw {
namespace {

// Works out why a perk can't be taken and puts the reason into words. perkBlockReason returns the
// first obstacle it meets, or an empty text when there is none. For an unmet requirement it hands
// the condition to describeCondition, which calls joinConditionTexts for groups; that calls back
// for each member, so nested conditions are worded by recursion. Names missing from the content
// fall back to their ids.
std::string statName(const std::vector<StatDef>& stats, const std::string& id) {
    const StatDef* stat = findStatDef(stats, id);
    return stat ? stat->name : id;
}

std::string perkName(const ContentDB& db, const std::string& id) {
    const PerkDef* perk = db.findPerk(id);
    return perk ? perk->name : id;
}

// The words of a stat: two read as capitalised words, the rest as their content names.
std::string statWord(ConditionStat stat) {
    switch (stat) {
        case ConditionStat::Level: return "Level";
        case ConditionStat::Water: return "Water";
        default: return std::string(enumName(stat));
    }
}

}  // namespace

std::string perkBlockReason(const ContentDB& db, const CharacterSheet& sheet, std::string_view perk) {
    const PerkDef* def = db.findPerk(perk);
    if (!def) return "unknown perk";
    const std::vector<std::string>& traits = db.config.progression.traits;
    if (std::find(traits.begin(), traits.end(), perk) != traits.end()) return "a trait: picked at the start or never";
    // The rules never hold a rank below 1; a negative one counts as none held.
    const std::int64_t held = std::max(perkRank(sheet, perk), 0);
    // The rank held is also the index of the next rank: with 1 of 3 held, ranks[1] is the second
    // rank's entry, whose requirement is tested below. This check keeps that index in range, also
    // for a perk without ranks.
    if (held >= std::int64_t(def->ranks.size())) return "already at the highest rank";
    // Only this perk's own list is read, so a pair bars both ways when each names the other.
    for (const std::string& other : def->exclusiveWith)
        if (perkRank(sheet, other) > 0) return "can't be combined with " + perkName(db, other);

    const Condition& requirement = def->ranks[std::size_t(held)].requires_;
    ConditionContext context;  // no game, no inventory, the character alone
    context.db = &db;
    context.sheet = &sheet;
    if (evaluateCondition(requirement, context)) return {};
    return "needs " + describeCondition(db, requirement);
}

std::string describeCondition(const ContentDB& db, const Condition& c) {
    // The first filled field decides the phrase, with groups before single tests, so the order of
    // these lines matters.
    if (!c.all.empty()) return joinConditionTexts(db, c.all, ", ");
    if (!c.any.empty()) return joinConditionTexts(db, c.any, " or ");
    // The separator repeats the word, so two members A and B read "not A, not B".
    if (!c.none.empty()) return "not " + joinConditionTexts(db, c.none, ", not ");
    if (c.stat) return statWord(*c.stat) + comparisonText(c);
    if (!c.attribute.empty()) return statName(db.stats.attributes, c.attribute) + comparisonText(c);
    if (!c.skill.empty()) return statName(db.stats.skills, c.skill) + comparisonText(c);
    if (!c.perk.empty()) return perkName(db, c.perk);
    if (!c.item.empty()) return itemName(db, c.item);
    if (!c.equipped.empty()) return "wearing " + itemName(db, c.equipped);
    return "something else";
}

std::string joinConditionTexts(const ContentDB& db, const std::vector<Condition>& conditions,
                               std::string_view separator) {
    std::string text;
    for (const Condition& condition : conditions) {
        // Testing the text so far keeps a separator from leading. Nested groups get no brackets:
        // all of A and (B or C) reads "A, B or C".
        if (!text.empty()) text += separator;
        text += describeCondition(db, condition);
    }
    return text;
}

std::string comparisonText(const Condition& condition) {
    // A lower bound is written as the bare number, so a name with gte 6 reads as the name and "6".
    // The bounds are tested for being set, not for their value, so a bound of 0 is still written.
    // With none set, the name stands alone.
    if (condition.gte) return " " + std::to_string(*condition.gte);
    if (condition.eq) return " exactly " + std::to_string(*condition.eq);
    if (condition.lte) return " at most " + std::to_string(*condition.lte);
    return {};
}

}  // namespace bw
