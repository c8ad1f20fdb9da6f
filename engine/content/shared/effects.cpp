// Reading, writing and field checks of an outcome, through its field list.
#include "engine/content/shared/effects.hpp"

#include "engine/content/field_checks.hpp"

namespace bw {

void readEffects(const ordered_json& value, Effects& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void validateEffectsFields(const Effects& effects, const ValidationContext& context, std::string_view path) {
    validateFields(effects, context, path);
}

bool isKnownEffectsKey(std::string_view key) { return isKnownKey<Effects>(key); }

void writeEffects(const Effects& effects, ordered_json& out) { writeFields(effects, out); }

}  // namespace bw
