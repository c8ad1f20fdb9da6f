// Readers of the backgrounds and the progression rules: the generic record and list readers over the
// field lists in backgrounds_progression.hpp.
#include "engine/content/config/backgrounds_progression.hpp"

namespace bw {

// Gives the header's types plain functions over the generic templates: lists go through readArray,
// single records through readObject, and the type of `target` picks the instance. No key is named
// here, so the field lists in the header decide what is read.
void readBackgroundList(const ordered_json& value, std::vector<Background>& target, const ReadContext& context,
                        std::string_view path) {
    readArray(value, target, context, path);
}

void readBackground(const ordered_json& value, Background& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// Keys left out of the document keep what `target` already holds, so it takes a freshly
// constructed one to end up with a tagGrowth of 2 or a skillCap of 100.
void readProgression(const ordered_json& value, Progression& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readAttributeSkillList(const ordered_json& value, std::vector<AttributeSkill>& target,
                            const ReadContext& context, std::string_view path) {
    readArray(value, target, context, path);
}

void readAttributeSkill(const ordered_json& value, AttributeSkill& target, const ReadContext& context,
                        std::string_view path) {
    readObject(value, target, context, path);
}

// A key alone can't select the field list, so each type has its own function that names it.
bool isKnownBackgroundKey(std::string_view key) { return isKnownKey<Background>(key); }
bool isKnownProgressionKey(std::string_view key) { return isKnownKey<Progression>(key); }
bool isKnownAttributeSkillKey(std::string_view key) { return isKnownKey<AttributeSkill>(key); }

}  // namespace bw
