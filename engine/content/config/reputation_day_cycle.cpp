// Readers of the reputation tiers and the day-cycle keys: the generic list and record readers over
// the field lists in reputation_day_cycle.hpp.
#include "engine/content/config/reputation_day_cycle.hpp"

namespace bw {

void readReputationTierList(const ordered_json& value, std::vector<ReputationTier>& target,
                            const ReadContext& context, std::string_view path) {
    readArray(value, target, context, path);
}

void readReputationTier(const ordered_json& value, ReputationTier& target, const ReadContext& context,
                        std::string_view path) {
    readObject(value, target, context, path);
}

void readDayCycleKeyList(const ordered_json& value, std::vector<DayCycleKey>& target, const ReadContext& context,
                         std::string_view path) {
    readArray(value, target, context, path);
}

void readDayCycleKey(const ordered_json& value, DayCycleKey& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

bool isKnownReputationTierKey(std::string_view key) { return isKnownKey<ReputationTier>(key); }
bool isKnownDayCycleKeyKey(std::string_view key) { return isKnownKey<DayCycleKey>(key); }

}  // namespace bw
