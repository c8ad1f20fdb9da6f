// Lock requirements and margins.
#include "engine/rules/lock_info.hpp"

#include "engine/content/db/content_names.hpp"
#include "engine/rules/perk_effects.hpp"

namespace bw {

std::string lockRequirementText(const ContentDB& db, std::string_view skill, std::int32_t value) {
    return skillName(db, skill) + " " + std::to_string(value);
}

std::int64_t lockMargin(const ContentDB& db, const CharacterSheet& sheet, std::string_view skill, std::int32_t needed) {
    return std::int64_t{skillValue(db, sheet, skill)} - needed;
}

}  // namespace bw
