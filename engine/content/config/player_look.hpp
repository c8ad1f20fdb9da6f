// The `playerLook` section of config.json: how a player character's look is put together from groups
// of choices (build, hair, details), the name for the nameless and whether creation asks for one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

// One choice of a group; a character's look is one option id per group, in group order.
struct LookOption {
    std::string id;
    std::string name;  // shown in character creation

    bool operator==(const LookOption&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = LookOption;
        visit(idField(&R::id, "id", "ID").required());
        visit(textField(&R::name, "name", "Name").required());
    }
};

// One group of choices. A group left without `underHead` is hidden under a helmet.
struct LookGroup {
    std::string id;
    std::string name;
    std::vector<LookOption> options;
    bool body = false;      // this group's option picks the body sprite set
    bool underHead = true;  // the layer is hidden while a helmet is worn

    bool operator==(const LookGroup&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = LookGroup;
        visit(idField(&R::id, "id", "ID").required());
        visit(textField(&R::name, "name", "Name").required());
        visit(field(&R::options, "options", "Options").required());
        visit(field(&R::body, "body", "Picks the body").omitIfDefault());
        visit(field(&R::underHead, "underHead", "Hidden under a helmet"));
    }
};

inline constexpr std::string_view kDefaultFallbackName = "Technician";

// Read in place, so a document without `fallbackName` keeps "Technician".
struct PlayerLook {
    std::string sprite;  // stem: <sprite>_<body option> is the body, layers add _<option>
    std::vector<LookGroup> groups;
    std::string fallbackName = std::string(kDefaultFallbackName);  // "{player}" for a character without a name
    bool askName = false;

    bool operator==(const PlayerLook&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = PlayerLook;
        visit(idField(&R::sprite, "sprite", "Sprite sets")
                  .omitIfDefault()
                  .help("<sprite>_<body option> is the body; layers add _<option>"));
        visit(field(&R::groups, "groups", "Groups").omitIfDefault());
        visit(textField(&R::fallbackName, "fallbackName", "Name for the nameless"));
        visit(field(&R::askName, "askName", "Ask for a name").omitIfDefault());
    }
};

void readPlayerLook(const ordered_json& value, PlayerLook& target, const ReadContext& context, std::string_view path);
void readLookGroupList(const ordered_json& value, std::vector<LookGroup>& target, const ReadContext& context,
                       std::string_view path);
void readLookGroup(const ordered_json& value, LookGroup& target, const ReadContext& context, std::string_view path);
void readLookOptionList(const ordered_json& value, std::vector<LookOption>& target, const ReadContext& context,
                        std::string_view path);
void readLookOption(const ordered_json& value, LookOption& target, const ReadContext& context, std::string_view path);

bool isKnownPlayerLookKey(std::string_view key);
bool isKnownLookGroupKey(std::string_view key);
bool isKnownLookOptionKey(std::string_view key);

}  // namespace bw
