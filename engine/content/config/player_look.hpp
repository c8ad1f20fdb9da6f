// The `playerLook` section of config.json: the name, build, hair and details picked at the start.
//
// TO BE FILLED: until these records get their field lists, the root only checks the section's JSON
// type (see section_placeholder.hpp). Give each type its members and a static reflect, and make
// its reader the generic one.
#pragma once

#include <string_view>

#include "render/schema/schema.hpp"

namespace bw {

struct PlayerLook {
    bool operator==(const PlayerLook&) const = default;
};

void readPlayerLook(const ordered_json& value, PlayerLook& target, const ReadContext& context, std::string_view path);

}  // namespace bw
