// Readers of the `ledger` section: the generic list and record readers over the field lists in
// ledger_screen.hpp.
#include "engine/content/config/ledger_screen.hpp"

namespace bw {

// Turns the JSON of the ledger screen into its records. A single record goes through readObject,
// which follows the field list of its type, and a list goes through readArray, which does the same
// for its elements. Gauges, crew, upgrades and buyers have both forms because the screen holds
// them as lists of records. Context and path are passed on unchanged, so the caller decides where
// findings are placed.
void readLedgerScreen(const ordered_json& value, LedgerScreen& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readLedgerGaugeList(const ordered_json& value, std::vector<LedgerGauge>& target, const ReadContext& context,
                         std::string_view path) {
    readArray(value, target, context, path);
}

void readLedgerGauge(const ordered_json& value, LedgerGauge& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readCrewMemberList(const ordered_json& value, std::vector<CrewMember>& target, const ReadContext& context,
                        std::string_view path) {
    readArray(value, target, context, path);
}

void readCrewMember(const ordered_json& value, CrewMember& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readUpgradeList(const ordered_json& value, std::vector<Upgrade>& target, const ReadContext& context,
                     std::string_view path) {
    readArray(value, target, context, path);
}

void readUpgrade(const ordered_json& value, Upgrade& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readBuyerList(const ordered_json& value, std::vector<Buyer>& target, const ReadContext& context,
                   std::string_view path) {
    readArray(value, target, context, path);
}

void readBuyer(const ordered_json& value, Buyer& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// Each test covers its own record and nothing deeper: `gauges` is known to the screen and `maxVar`
// to a gauge. `name` is known to a crew member, an upgrade and a buyer, but not to the screen,
// which has `title`.
bool isKnownLedgerScreenKey(std::string_view key) { return isKnownKey<LedgerScreen>(key); }
bool isKnownLedgerGaugeKey(std::string_view key) { return isKnownKey<LedgerGauge>(key); }
bool isKnownCrewMemberKey(std::string_view key) { return isKnownKey<CrewMember>(key); }
bool isKnownUpgradeKey(std::string_view key) { return isKnownKey<Upgrade>(key); }
bool isKnownBuyerKey(std::string_view key) { return isKnownKey<Buyer>(key); }

}  // namespace bw
