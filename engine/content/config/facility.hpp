// The `facility` section of config.json: the prisoner's dashboard.
//
// TO BE FILLED: until these records get their field lists, the root only checks the section's JSON
// type (see section_placeholder.hpp). Give each type its members and a static reflect, and make
// its reader the generic one.
#pragma once

#include <string_view>

#include "render/schema/schema.hpp"

namespace bw {

struct FacilityConfig {
    bool operator==(const FacilityConfig&) const = default;
};

void readFacilityConfig(const ordered_json& value, FacilityConfig& target, const ReadContext& context, std::string_view path);

}  // namespace bw
