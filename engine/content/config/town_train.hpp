// The `town` and `train` sections of config.json: the town and train dashboards.
//
// TO BE FILLED: until these records get their field lists, the root only checks the section's JSON
// type (see section_placeholder.hpp). Give each type its members and a static reflect, and make
// its reader the generic one.
#pragma once

#include <string_view>

#include "render/schema/schema.hpp"

namespace bw {

struct TownConfig {
    bool operator==(const TownConfig&) const = default;
};

struct TrainConfig {
    bool operator==(const TrainConfig&) const = default;
};

void readTownConfig(const ordered_json& value, TownConfig& target, const ReadContext& context, std::string_view path);
void readTrainConfig(const ordered_json& value, TrainConfig& target, const ReadContext& context, std::string_view path);

}  // namespace bw
