// The `backgrounds` and `progression` sections of config.json: what a new character can start as and
// the rules of character building.
//
// TO BE FILLED: until these records get their field lists, the root only checks the section's JSON
// type (see section_placeholder.hpp). Give each type its members and a static reflect, and make
// its reader the generic one.
#pragma once

#include <string_view>
#include <vector>

#include "render/schema/schema.hpp"

namespace bw {

struct Background {
    bool operator==(const Background&) const = default;
};

struct Progression {
    bool operator==(const Progression&) const = default;
};

void readBackgroundList(const ordered_json& value, std::vector<Background>& target, const ReadContext& context,
                        std::string_view path);
void readProgression(const ordered_json& value, Progression& target, const ReadContext& context, std::string_view path);

}  // namespace bw
