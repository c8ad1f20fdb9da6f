// The checks of stats.json and of NPC templates' stat values.
#include "engine/content/checks/stats_checks.hpp"

#include <set>
#include <string>

#include "engine/content/field_checks.hpp"

namespace bw {

namespace {

// One list of declarations, its ids going into the set shared by attributes and skills.
void checkDeclarations(const std::vector<StatDef>& declarations, std::string_view listName,
                       std::set<std::string, std::less<>>& ids, Diagnostics& diagnostics, std::string_view file) {
    for (std::size_t i = 0; i < declarations.size(); ++i) {
        const StatDef& stat = declarations[i];
        const std::string at = indexKeyPath(listName, i);
        // The set outlives one call, so a skill that reuses an attribute's id is caught here too
        // and reported at the skill, the list walked second.
        if (!ids.insert(stat.id).second)
            diagnostics.error(std::string(file), joinKeyPath(at, "id"), "duplicate stat id '" + stat.id + "'");
        // Equal bounds pass: such a stat has a single allowed value.
        if (stat.max < stat.min) diagnostics.error(std::string(file), at, "min is greater than max");
        // Both bounds are allowed values. With the bounds swapped every default fails as well: min
        // 10, max 1 and default 5 give this error on top of the one above, since 5 is below 10.
        if (stat.default_ < stat.min || stat.default_ > stat.max)
            diagnostics.error(std::string(file), joinKeyPath(at, "default"), "default is outside min..max");
    }
}

}  // namespace

void validateStatsFile(const StatsFile& stats, Diagnostics& diagnostics, std::string_view file) {
    // The null database leaves the field walk nothing to resolve ids against, so it judges the
    // file by itself.
    validateFields(stats, ValidationContext{nullptr, &diagnostics, file}, "");
    // One set must serve both calls below; a set for each list would let an attribute and a skill
    // share an id.
    std::set<std::string, std::less<>> ids;
    checkDeclarations(stats.attributes, "attributes", ids, diagnostics, file);
    checkDeclarations(stats.skills, "skills", ids, diagnostics, file);
}

// Each list is held against its own declarations only, so an attribute's id listed under skills
// counts as unknown.
void validateTemplateStats(const NpcTemplate& npc, const ContentDB& db, Diagnostics& diagnostics,
                           std::string_view file, std::string_view path) {
    validateStatValues(npc.attributes, db.stats.attributes, "attributes", "attribute", diagnostics, file, path);
    validateStatValues(npc.skills, db.stats.skills, "skills", "skill", diagnostics, file, path);
}

// Looks up each entry's declaration by id and compares the value with that declaration's bounds.
// An entry gives at most one finding, and an empty list gives none.
void validateStatValues(const std::vector<IdValue>& values, const std::vector<StatDef>& declarations,
                        std::string_view listName, std::string_view kindWord, Diagnostics& diagnostics,
                        std::string_view file, std::string_view path) {
    const std::string list = joinKeyPath(path, listName);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const IdValue& entry = values[i];
        const std::string at = indexKeyPath(list, i);
        const StatDef* declared = findStatDef(declarations, entry.id);
        // Without a declaration there is no range to compare with, so an unknown id ends the
        // entry's checks here.
        if (declared == nullptr) {
            // The bounds themselves pass: for a range of 1 to 10, both 1 and 10 are fine and 11 is
            // reported.
            diagnostics.error(std::string(file), joinKeyPath(at, "id"),
                              "unknown " + std::string(kindWord) + " '" + entry.id + "'");
        } else if (entry.value < declared->min || entry.value > declared->max) {
            diagnostics.error(std::string(file), joinKeyPath(at, "value"),
                              "must be " + std::to_string(declared->min) + " to " + std::to_string(declared->max));
        }
    }
}

}  // namespace bw
