// The named readers of stats.json: instances of the schema-driven reader over the lists.
#include "engine/content/types/stats_file.hpp"

namespace bw {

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
