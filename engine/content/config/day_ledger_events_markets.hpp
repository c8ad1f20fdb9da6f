// The `daily`, `events` and `markets` sections of config.json: the day's ledger, what may happen on a
// new day and the goods whose price falls as they sell.
//
// TO BE FILLED: until these records get their field lists, the root only checks the section's JSON
// type (see section_placeholder.hpp). Give each type its members and a static reflect, and make
// its reader the generic one.
#pragma once

#include <string_view>
#include <vector>

#include "render/schema/schema.hpp"

namespace bw {

struct DailyLine {
    bool operator==(const DailyLine&) const = default;
};

struct DayEvent {
    bool operator==(const DayEvent&) const = default;
};

struct Market {
    bool operator==(const Market&) const = default;
};

void readDailyLineList(const ordered_json& value, std::vector<DailyLine>& target, const ReadContext& context,
                       std::string_view path);
void readDayEventList(const ordered_json& value, std::vector<DayEvent>& target, const ReadContext& context,
                      std::string_view path);
void readMarketList(const ordered_json& value, std::vector<Market>& target, const ReadContext& context,
                    std::string_view path);

}  // namespace bw
