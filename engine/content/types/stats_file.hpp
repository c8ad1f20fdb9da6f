// stats.json: the game's attribute and skill definitions. A new character takes each one's
// `default` in list order; attribute and skill ids are what references of those kinds name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

struct StatDef {
    std::string id;
    std::string name;
    std::string description;
    std::int32_t min = 0;
    std::int32_t max = 100;
    std::int32_t default_ = 0;
    std::string minigame;  // the lock minigame of a skill; empty: locks opened with it just give

    bool operator==(const StatDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&StatDef::id, "id", "ID").notOverridable().required());
        visit(textField(&StatDef::name, "name", "Name").required());
        visit(textField(&StatDef::description, "description", "Description"));
        visit(field(&StatDef::min, "min", "Minimum"));
        visit(field(&StatDef::max, "max", "Maximum"));
        visit(field(&StatDef::default_, "default", "Default"));
        visit(idField(&StatDef::minigame, "minigame", "Lock minigame")
                  .omitIfDefault()
                  .help("Locks opened with this skill: a minigame (pick, code); empty: they just give"));
    }
};

struct StatsFile {
    std::int32_t schemaVersion = 1;
    std::vector<StatDef> attributes;
    std::vector<StatDef> skills;

    bool operator==(const StatsFile&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&StatsFile::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(field(&StatsFile::attributes, "attributes", "Attributes"));
        visit(field(&StatsFile::skills, "skills", "Skills"));
    }
};

// The first stat of the list whose id is exactly `id`, or null; a plain walk, the lists are short.
const StatDef* findStatDef(const std::vector<StatDef>& stats, std::string_view id);

void readStatsFile(const ordered_json& value, StatsFile& target, const ReadContext& context, std::string_view path);
void readStatDefList(const ordered_json& value, std::vector<StatDef>& target, const ReadContext& context,
                     std::string_view path);
void readStatDef(const ordered_json& value, StatDef& target, const ReadContext& context, std::string_view path);

}  // namespace bw
