// Readers of the `theft`, `watch` and `skillUses` sections: the generic record reader over the field
// lists in theft_watch_skills.hpp.
#include "engine/content/config/theft_watch_skills.hpp"

namespace bw {

void readTheftRules(const ordered_json& value, TheftRules& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readWatchRules(const ordered_json& value, WatchRules& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readSkillUseRules(const ordered_json& value, SkillUseRules& target, const ReadContext& context,
                       std::string_view path) {
    readObject(value, target, context, path);
}

bool isKnownTheftRulesKey(std::string_view key) { return isKnownKey<TheftRules>(key); }
bool isKnownWatchRulesKey(std::string_view key) { return isKnownKey<WatchRules>(key); }
bool isKnownSkillUseRulesKey(std::string_view key) { return isKnownKey<SkillUseRules>(key); }

}  // namespace bw
