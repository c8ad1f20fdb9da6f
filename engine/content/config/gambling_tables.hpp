// The `tables` section of config.json: the gambling tables.
//
// TO BE FILLED: until these records get their field lists, the root only checks the section's JSON
// type (see section_placeholder.hpp). Give each type its members and a static reflect, and make
// its reader the generic one.
#pragma once

#include <string_view>
#include <vector>

#include "render/schema/schema.hpp"

namespace bw {

struct GamblingTable {
    bool operator==(const GamblingTable&) const = default;
};

void readGamblingTableList(const ordered_json& value, std::vector<GamblingTable>& target, const ReadContext& context,
                           std::string_view path);

}  // namespace bw
