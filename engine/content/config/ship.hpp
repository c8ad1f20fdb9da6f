// The `ship` section of config.json: the player's ship, fights with other ships, the hold.
//
// TO BE FILLED: until these records get their field lists, the root only checks the section's JSON
// type (see section_placeholder.hpp). Give each type its members and a static reflect, and make
// its reader the generic one.
#pragma once

#include <string_view>

#include "render/schema/schema.hpp"

namespace bw {

struct ShipConfig {
    bool operator==(const ShipConfig&) const = default;
};

void readShipConfig(const ordered_json& value, ShipConfig& target, const ReadContext& context, std::string_view path);

}  // namespace bw
