// Readers of attack profiles.
#include "engine/content/shared/attack_profile.hpp"

namespace bw {

void readAttackProfile(const ordered_json& value, AttackProfile& target, const ReadContext& context,
                       std::string_view path) {
    readObject(value, target, context, path);
}

void readOptionalAttackProfile(const ordered_json& value, std::optional<AttackProfile>& target,
                               const ReadContext& context, std::string_view path) {
    readOptional(value, target, context, path);
}

}  // namespace bw
