// Readers of the `daily`, `events` and `markets` sections: the generic list and record readers over
// the field lists in day_ledger_events_markets.hpp.
#include "engine/content/config/day_ledger_events_markets.hpp"

namespace bw {

// Gives each record type of the three sections a plain named reader that forwards to a schema
// template chosen by the type of `target`. Lists go through readArray and single records through
// readObject, with context and path passed on unchanged. Keys, defaults and ranges are not set
// here but in each struct's reflect, so a new field is added there and these functions stay as
// they are.
void readDailyLineList(const ordered_json& value, std::vector<DailyLine>& target, const ReadContext& context,
                       std::string_view path) {
    readArray(value, target, context, path);
}

void readDailyLine(const ordered_json& value, DailyLine& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readDayEventList(const ordered_json& value, std::vector<DayEvent>& target, const ReadContext& context,
                      std::string_view path) {
    readArray(value, target, context, path);
}

void readDayEvent(const ordered_json& value, DayEvent& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readMarketList(const ordered_json& value, std::vector<Market>& target, const ReadContext& context,
                    std::string_view path) {
    readArray(value, target, context, path);
}

void readMarket(const ordered_json& value, Market& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// The answer depends on the record type: `when` is listed by DailyLine and DayEvent but not by
// Market.
bool isKnownDailyLineKey(std::string_view key) { return isKnownKey<DailyLine>(key); }
bool isKnownDayEventKey(std::string_view key) { return isKnownKey<DayEvent>(key); }
bool isKnownMarketKey(std::string_view key) { return isKnownKey<Market>(key); }

}  // namespace bw
