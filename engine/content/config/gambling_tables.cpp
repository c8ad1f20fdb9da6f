// Readers of the `tables` section: the generic list, record and enumeration readers over the
// field list and names in gambling_tables.hpp.
#include "engine/content/config/gambling_tables.hpp"

namespace bw {

void readGamblingTableList(const ordered_json& value, std::vector<GamblingTable>& target, const ReadContext& context,
                           std::string_view path) {
    readArray(value, target, context, path);
}

void readGamblingTable(const ordered_json& value, GamblingTable& target, const ReadContext& context,
                       std::string_view path) {
    readObject(value, target, context, path);
}

void readTableGame(const ordered_json& value, TableGame& target, const ReadContext& context, std::string_view path) {
    readEnum(value, target, context, path);
}

bool isKnownGamblingTableKey(std::string_view key) { return isKnownKey<GamblingTable>(key); }

}  // namespace bw
