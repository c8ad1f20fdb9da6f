// The `tending` and `court` sections of config.json: ground a carried tool tends, and the court's day.
//
// TO BE FILLED: until these records get their field lists, the root only checks the section's JSON
// type (see section_placeholder.hpp). Give each type its members and a static reflect, and make
// its reader the generic one.
#pragma once

#include <string_view>
#include <vector>

#include "render/schema/schema.hpp"

namespace bw {

struct TendingRule {
    bool operator==(const TendingRule&) const = default;
};

struct CourtConfig {
    bool operator==(const CourtConfig&) const = default;
};

void readTendingRuleList(const ordered_json& value, std::vector<TendingRule>& target, const ReadContext& context,
                         std::string_view path);
void readCourtConfig(const ordered_json& value, CourtConfig& target, const ReadContext& context, std::string_view path);

}  // namespace bw
