// Readers of the `exchanges` section: the generic list and record readers over the field lists in
// exchanges.hpp.
#include "engine/content/config/exchanges.hpp"

namespace bw {

// Turns the JSON of overheard conversations into Exchange records and their nested ExchangeLine
// records. Each function only picks the schema template for its target type; the keys come from
// the structs' reflect lists.
void readExchangeList(const ordered_json& value, std::vector<Exchange>& target, const ReadContext& context,
                      std::string_view path) {
    readArray(value, target, context, path);
}

void readExchange(const ordered_json& value, Exchange& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readExchangeLineList(const ordered_json& value, std::vector<ExchangeLine>& target, const ReadContext& context,
                          std::string_view path) {
    readArray(value, target, context, path);
}

void readExchangeLine(const ordered_json& value, ExchangeLine& target, const ReadContext& context,
                      std::string_view path) {
    readObject(value, target, context, path);
}

// The two key sets do not overlap: `lines` belongs to Exchange, `npc` to ExchangeLine. A key has
// to be checked at its own level.
bool isKnownExchangeKey(std::string_view key) { return isKnownKey<Exchange>(key); }
bool isKnownExchangeLineKey(std::string_view key) { return isKnownKey<ExchangeLine>(key); }

}  // namespace bw
