// The named readers of a perk.
#include "engine/content/types/perk_def.hpp"

namespace bw {

// Each reader passes its four arguments on unchanged to the schema template that fits the target:
// readObject for structs, readArray for the ranks, readEnum for the category.
void readPerkDef(const ordered_json& value, PerkDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readPerkCategory(const ordered_json& value, PerkCategory& target, const ReadContext& context,
                      std::string_view path) {
    readEnum(value, target, context, path);
}

// Element order carries meaning: index 0 is rank 1, so index 2 is rank 3.
void readPerkRankList(const ordered_json& value, std::vector<PerkRank>& target, const ReadContext& context,
                      std::string_view path) {
    readArray(value, target, context, path);
}

void readPerkRank(const ordered_json& value, PerkRank& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
