// The named readers of stats.json (instances of the schema-driven reader) and the stat lookup.
#include "engine/content/types/stats_file.hpp"

namespace bw {

const StatDef* findStatDef(const std::vector<StatDef>& stats, std::string_view id) {
    for (const StatDef& stat : stats)
        if (stat.id == id) return &stat;
    return nullptr;
}

void readStatsFile(const ordered_json& value, StatsFile& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readStatDefList(const ordered_json& value, std::vector<StatDef>& target, const ReadContext& context,
                     std::string_view path) {
    readArray(value, target, context, path);
}

void readStatDef(const ordered_json& value, StatDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
