// Readers of the player's look: the generic record and list readers over the field lists in
// player_look.hpp.
#include "engine/content/config/player_look.hpp"

namespace bw {

// Fills a player's look from JSON at whichever level the caller holds: the whole record, its
// groups, or their options. Each reader passes its arguments unchanged to readObject for a record
// or readArray for a list. Records are filled in place, so a caller wanting the defaults passes a
// freshly built target.
void readPlayerLook(const ordered_json& value, PlayerLook& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readLookGroupList(const ordered_json& value, std::vector<LookGroup>& target, const ReadContext& context,
                       std::string_view path) {
    readArray(value, target, context, path);
}

void readLookGroup(const ordered_json& value, LookGroup& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readLookOptionList(const ordered_json& value, std::vector<LookOption>& target, const ReadContext& context,
                        std::string_view path) {
    readArray(value, target, context, path);
}

void readLookOption(const ordered_json& value, LookOption& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// Keys belong to one record type: "options" is known for a LookGroup but not for the PlayerLook
// around it.
bool isKnownPlayerLookKey(std::string_view key) { return isKnownKey<PlayerLook>(key); }
bool isKnownLookGroupKey(std::string_view key) { return isKnownKey<LookGroup>(key); }
bool isKnownLookOptionKey(std::string_view key) { return isKnownKey<LookOption>(key); }

}  // namespace bw
