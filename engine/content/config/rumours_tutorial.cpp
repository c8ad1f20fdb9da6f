// Readers of the rumours and the tutorial tips: the generic record, list and enumeration readers over
// the field lists and the trigger names in rumours_tutorial.hpp.
#include "engine/content/config/rumours_tutorial.hpp"

namespace bw {

// Turns JSON into rumours and tutorial tips, and trigger names into enumerators. Lists go through
// readArray, records through readObject and a trigger value through readEnum, while
// tutorialTriggerFromName serves callers that hold a plain string.
std::optional<TutorialTrigger> tutorialTriggerFromName(std::string_view name) {
    const auto names = enumNames<TutorialTrigger>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The index becomes the enumerator, so EnumNames must keep the order of TutorialTrigger:
        // "fight_end" at index 7 gives FightEnd. A name inserted in only one of them would shift
        // the later matches.
        if (names[i] == name) return static_cast<TutorialTrigger>(i);
    }
    return std::nullopt;
}

void readRumourList(const ordered_json& value, std::vector<Rumour>& target, const ReadContext& context,
                    std::string_view path) {
    readArray(value, target, context, path);
}

void readRumour(const ordered_json& value, Rumour& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readTutorialTipList(const ordered_json& value, std::vector<TutorialTip>& target, const ReadContext& context,
                         std::string_view path) {
    readArray(value, target, context, path);
}

void readTutorialTip(const ordered_json& value, TutorialTip& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readTutorialTrigger(const ordered_json& value, TutorialTrigger& target, const ReadContext& context,
                         std::string_view path) {
    readEnum(value, target, context, path);
}

bool isKnownRumourKey(std::string_view key) { return isKnownKey<Rumour>(key); }
// Trigger names such as "start" are values of "showOn" and "doneOn", not keys.
bool isKnownTutorialTipKey(std::string_view key) { return isKnownKey<TutorialTip>(key); }

}  // namespace bw
