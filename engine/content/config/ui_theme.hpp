// The `ui` section of config.json: the game's interface theme.
//
// TO BE FILLED: until these records get their field lists, the root only checks the section's JSON
// type (see section_placeholder.hpp). Give each type its members and a static reflect, and make
// its reader the generic one.
#pragma once

#include <string_view>

#include "render/schema/schema.hpp"

namespace bw {

struct UiTheme {
    bool operator==(const UiTheme&) const = default;
};

void readUiTheme(const ordered_json& value, UiTheme& target, const ReadContext& context, std::string_view path);

}  // namespace bw
