// The readers of dialogue choices and their checks.
#include "engine/content/types/dialogue_choice.hpp"

namespace bw {

// Each reader here passes its arguments straight to one schema helper picked by the shape of the
// target: a vector goes to readArray, an optional to readOptional, a record to readObject.
void readDialogueChoiceList(const ordered_json& value, std::vector<DialogueChoice>& target,
                            const ReadContext& context, std::string_view path) {
    readArray(value, target, context, path);
}

void readDialogueChoice(const ordered_json& value, DialogueChoice& target, const ReadContext& context,
                        std::string_view path) {
    readObject(value, target, context, path);
}

// A choice without a check is an empty optional, which is not the same state as a SkillCheck whose
// skill and attribute are both empty.
void readOptionalSkillCheck(const ordered_json& value, std::optional<SkillCheck>& target, const ReadContext& context,
                            std::string_view path) {
    readOptional(value, target, context, path);
}

void readSkillCheck(const ordered_json& value, SkillCheck& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
