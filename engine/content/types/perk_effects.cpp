// The named readers of a perk rank's effects.
#include "engine/content/types/perk_effects.hpp"

namespace bw {

// Each reader forwards its arguments unchanged, structs to readObject and the modifier list to
// readArray.
void readPerkEffects(const ordered_json& value, PerkEffects& target, const ReadContext& context,
                     std::string_view path) {
    readObject(value, target, context, path);
}

void readStatModifierList(const ordered_json& value, std::vector<StatModifier>& target, const ReadContext& context,
                          std::string_view path) {
    readArray(value, target, context, path);
}

void readStatModifier(const ordered_json& value, StatModifier& target, const ReadContext& context,
                      std::string_view path) {
    readObject(value, target, context, path);
}

// Takes a plain DeathFlourish while PerkEffects holds an optional one, so filling that member
// needs an object to exist there first.
void readDeathFlourish(const ordered_json& value, DeathFlourish& target, const ReadContext& context,
                       std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
