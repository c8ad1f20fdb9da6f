// The `sounds`, `mumbles` and `adventures` sections of config.json: the sound of each moment, the
// mumbling voices and the other games offered from the title.
//
// TO BE FILLED: until these records get their field lists, the root only checks the section's JSON
// type (see section_placeholder.hpp). Give each type its members and a static reflect, and make
// its reader the generic one.
#pragma once

#include <string_view>
#include <vector>

#include "render/schema/schema.hpp"

namespace bw {

struct SoundTable {
    bool operator==(const SoundTable&) const = default;
};

struct MumbleVoice {
    bool operator==(const MumbleVoice&) const = default;
};

struct Adventure {
    bool operator==(const Adventure&) const = default;
};

void readSoundTable(const ordered_json& value, SoundTable& target, const ReadContext& context, std::string_view path);
void readMumbleVoiceList(const ordered_json& value, std::vector<MumbleVoice>& target, const ReadContext& context,
                         std::string_view path);
void readAdventureList(const ordered_json& value, std::vector<Adventure>& target, const ReadContext& context,
                       std::string_view path);

}  // namespace bw
