// Stand-in readers of the sections declared in day_ledger_events_markets.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/day_ledger_events_markets.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readDailyLineList(const ordered_json& value, std::vector<DailyLine>& target, const ReadContext& context,
                       std::string_view path) {
    (void)target;
    checkSectionIsArray(value, context, path);
}

void readDayEventList(const ordered_json& value, std::vector<DayEvent>& target, const ReadContext& context,
                      std::string_view path) {
    (void)target;
    checkSectionIsArray(value, context, path);
}

void readMarketList(const ordered_json& value, std::vector<Market>& target, const ReadContext& context,
                    std::string_view path) {
    (void)target;
    checkSectionIsArray(value, context, path);
}

}  // namespace bw
