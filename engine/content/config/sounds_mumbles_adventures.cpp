// Readers of the sound table, the mumbling voices and the adventures: the generic record and list
// readers over the field lists in sounds_mumbles_adventures.hpp.
#include "engine/content/config/sounds_mumbles_adventures.hpp"

namespace bw {

// Two templates do the work here: readObject takes one record and readArray a list, and both
// follow the rows that the target type's reflect function visits. The readers add no checks or
// defaults of their own, so a new key is added in the header, not here.
void readSoundTable(const ordered_json& value, SoundTable& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readMumbleVoiceList(const ordered_json& value, std::vector<MumbleVoice>& target, const ReadContext& context,
                         std::string_view path) {
    readArray(value, target, context, path);
}

void readMumbleVoice(const ordered_json& value, MumbleVoice& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readAdventureList(const ordered_json& value, std::vector<Adventure>& target, const ReadContext& context,
                       std::string_view path) {
    readArray(value, target, context, path);
}

void readAdventure(const ordered_json& value, Adventure& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// These look the key up in the same rows the readers follow, so what is read and what counts as
// known cannot drift apart. The answer depends on the type: "pitch" is known for MumbleVoice but
// not for SoundTable.
bool isKnownSoundTableKey(std::string_view key) { return isKnownKey<SoundTable>(key); }
bool isKnownMumbleVoiceKey(std::string_view key) { return isKnownKey<MumbleVoice>(key); }
bool isKnownAdventureKey(std::string_view key) { return isKnownKey<Adventure>(key); }

}  // namespace bw
