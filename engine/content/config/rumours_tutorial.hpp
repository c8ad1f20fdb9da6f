// The `rumours` and `tutorial` sections of config.json: lines characters may say and the pilot's notes.
//
// TO BE FILLED: until these records get their field lists, the root only checks the section's JSON
// type (see section_placeholder.hpp). Give each type its members and a static reflect, and make
// its reader the generic one.
#pragma once

#include <string_view>
#include <vector>

#include "render/schema/schema.hpp"

namespace bw {

struct Rumour {
    bool operator==(const Rumour&) const = default;
};

struct TutorialTip {
    bool operator==(const TutorialTip&) const = default;
};

void readRumourList(const ordered_json& value, std::vector<Rumour>& target, const ReadContext& context,
                    std::string_view path);
void readTutorialTipList(const ordered_json& value, std::vector<TutorialTip>& target, const ReadContext& context,
                         std::string_view path);

}  // namespace bw
