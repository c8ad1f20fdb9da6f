// The `writBook` section of config.json: wanted posters and their case files.
//
// TO BE FILLED: until these records get their field lists, the root only checks the section's JSON
// type (see section_placeholder.hpp). Give each type its members and a static reflect, and make
// its reader the generic one.
#pragma once

#include <string_view>

#include "render/schema/schema.hpp"

namespace bw {

struct WritBook {
    bool operator==(const WritBook&) const = default;
};

void readWritBook(const ordered_json& value, WritBook& target, const ReadContext& context, std::string_view path);

}  // namespace bw
