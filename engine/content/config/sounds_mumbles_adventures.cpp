// Stand-in readers of the sections declared in sounds_mumbles_adventures.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/sounds_mumbles_adventures.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readSoundTable(const ordered_json& value, SoundTable& target, const ReadContext& context, std::string_view path) {
    (void)target;
    checkSectionIsObject(value, context, path);
}

void readMumbleVoiceList(const ordered_json& value, std::vector<MumbleVoice>& target, const ReadContext& context,
                         std::string_view path) {
    (void)target;
    checkSectionIsArray(value, context, path);
}

void readAdventureList(const ordered_json& value, std::vector<Adventure>& target, const ReadContext& context,
                       std::string_view path) {
    (void)target;
    checkSectionIsArray(value, context, path);
}

}  // namespace bw
