// The readers of an achievement and its rarity.
#include "engine/content/types/achievement_def.hpp"

namespace bw {

void readAchievementDef(const ordered_json& value, AchievementDef& target, const ReadContext& context,
                        std::string_view path) {
    readObject(value, target, context, path);
}

void readRarity(const ordered_json& value, Rarity& target, const ReadContext& context, std::string_view path) {
    readEnum(value, target, context, path);
}

}  // namespace bw
