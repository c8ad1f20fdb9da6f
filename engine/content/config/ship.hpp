// The `ship` section of config.json: the player's ship (its state lives in world-state variables),
// its fight stats with their bonuses, the other ships it can fight, and the hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "engine/content/shared/effects.hpp"
#include "schema/schema.hpp"

namespace bw {

// Fight stats: aim, evade and flee in percentage points, the rest plain points; negatives lower.
struct ShipStats {
    std::int32_t aim = 0;
    std::int32_t evade = 0;
    std::int32_t damage = 0;
    std::int32_t armour = 0;
    std::int32_t repair = 0;  // hull one patch restores
    std::int32_t board = 0;
    std::int32_t flee = 0;

    bool operator==(const ShipStats&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = ShipStats;
        visit(field(&R::aim, "aim", "Aim (%)").range(-100, 100).omitIfDefault());
        visit(field(&R::evade, "evade", "Evade (%)").range(-100, 100).omitIfDefault());
        visit(field(&R::damage, "damage", "Damage").range(-100, 1000).omitIfDefault());
        visit(field(&R::armour, "armour", "Armour").range(-100, 1000).omitIfDefault());
        visit(field(&R::repair, "repair", "Repair (hull per patch)").range(-100, 1000).omitIfDefault());
        visit(field(&R::board, "board", "Boarding").range(-100, 1000).omitIfDefault());
        visit(field(&R::flee, "flee", "Flee (%)").range(-100, 100).omitIfDefault());
    }
};

// Stats an upgrade or a crew member adds while its condition holds.
struct ShipBonus {
    std::string label;
    Condition when;  // always present, not optional
    ShipStats add;

    bool operator==(const ShipBonus&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = ShipBonus;
        visit(textField(&R::label, "label", "Label"));
        visit(field(&R::when, "when", "While"));
        visit(field(&R::add, "add", "Adds"));
    }
};

// A ship that can be fought. Unlike the player's ship, its hull, engines and guns are numbers: its
// points when the fight starts. Ranges run 0 (closest) to 2 (farthest); a percentage of 0 means never.
struct OtherShip {
    std::string id;
    std::string name;
    std::string text;  // the log line when the fight starts
    std::string sprite;
    std::int32_t hull = 30;
    std::int32_t engines = 10;
    std::int32_t guns = 10;
    ShipStats stats;
    std::int32_t range = 1;       // the range it steers for
    std::int32_t startRange = 2;  // the range the fight starts at
    std::int32_t yieldAt = 0;     // % of its starting hull
    std::int32_t fleeAt = 0;
    std::string hail;
    std::string boardMap;
    std::string boardSpawn;
    std::string result;  // an enumerated variable the fight sets by value name
    Effects onYield;
    Effects onDestroyed;
    Effects onEscaped;
    Effects onBoard;
    Effects onLetGo;
    Effects onFled;
    Effects onGaveUp;
    Effects onLost;

    bool operator==(const OtherShip&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = OtherShip;
        visit(idField(&R::id, "id", "ID").required());
        visit(textField(&R::name, "name", "Name").required());
        visit(textField(&R::text, "text", "What you see").omitIfDefault());
        visit(idField(&R::sprite, "sprite", "Picture (sprite)").omitIfDefault());
        visit(field(&R::hull, "hull", "Hull").range(1, 10000));
        visit(field(&R::engines, "engines", "Engines (HP)").range(0, 10000));
        visit(field(&R::guns, "guns", "Guns (HP)").range(0, 10000));
        visit(field(&R::stats, "stats", "Stats"));
        visit(field(&R::range, "range", "Likes the range (0-2)").range(0, 2));
        visit(field(&R::startRange, "startRange", "Starts at range (0-2)").range(0, 2));
        visit(field(&R::yieldAt, "yieldAt", "Strikes at hull %").range(0, 100).omitIfDefault());
        visit(field(&R::fleeAt, "fleeAt", "Runs at hull %").range(0, 100).omitIfDefault());
        visit(idField(&R::hail, "hail", "Hail (NPC instance)")
                  .omitIfDefault()
                  .help("Who answers on the comms: an NPC placed on the map"));
        visit(idField(&R::boardMap, "boardMap", "Deck (map)").ref(RefKind::Map).omitIfDefault());
        visit(idField(&R::boardSpawn, "boardSpawn", "Deck spawn").omitIfDefault());
        visit(idField(&R::result, "result", "Result (enum variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(field(&R::onYield, "onYield", "It strikes").omitIfDefault());
        visit(field(&R::onDestroyed, "onDestroyed", "Destroyed").omitIfDefault());
        visit(field(&R::onEscaped, "onEscaped", "It escapes").omitIfDefault());
        visit(field(&R::onBoard, "onBoard", "Boarded").omitIfDefault());
        visit(field(&R::onLetGo, "onLetGo", "Let go").omitIfDefault());
        visit(field(&R::onFled, "onFled", "You flee").omitIfDefault());
        visit(field(&R::onGaveUp, "onGaveUp", "You give up").omitIfDefault());
        visit(field(&R::onLost, "onLost", "You lose").omitIfDefault());
    }
};

// The player's ship keeps its hull, engines, guns, hold space, full tank and wanted level in
// world-state variables, so those members are variable ids. An empty engines or guns id counts as
// working; an empty cargoTag or cargoSpace leaves the hold without a limit.
struct ShipConfig {
    std::string name;
    std::string sprite;
    std::string hull;
    std::string hullMax;
    std::string engines;
    std::string guns;
    std::string parts;  // the item one patch of the hull uses up
    ShipStats base;
    std::vector<ShipBonus> bonuses;
    std::vector<OtherShip> ships;
    std::string cargoTag;
    std::string cargoSpace;
    std::string fuelMax;
    std::string wanted;

    bool operator==(const ShipConfig&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = ShipConfig;
        visit(textField(&R::name, "name", "Name").omitIfDefault());
        visit(idField(&R::sprite, "sprite", "Picture (sprite)").omitIfDefault());
        visit(idField(&R::hull, "hull", "Hull (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::hullMax, "hullMax", "Hull when whole (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::engines, "engines", "Engines 0-100 (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::guns, "guns", "Guns 0-100 (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::parts, "parts", "Spare parts (item)").ref(RefKind::Item).omitIfDefault());
        visit(field(&R::base, "base", "Base stats").omitIfDefault());
        visit(field(&R::bonuses, "bonuses", "Bonuses (upgrades, crew)").omitIfDefault());
        visit(field(&R::ships, "ships", "Other ships").omitIfDefault());
        visit(idField(&R::cargoTag, "cargoTag", "Cargo (item tag)").omitIfDefault());
        visit(idField(&R::cargoSpace, "cargoSpace", "Hold space (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::fuelMax, "fuelMax", "Full tank (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::wanted, "wanted", "Wanted 0-100 (variable)").ref(RefKind::WorldVariable).omitIfDefault());
    }
};

void readShipConfig(const ordered_json& value, ShipConfig& target, const ReadContext& context, std::string_view path);
void readShipStats(const ordered_json& value, ShipStats& target, const ReadContext& context, std::string_view path);
void readShipBonusList(const ordered_json& value, std::vector<ShipBonus>& target, const ReadContext& context,
                       std::string_view path);
void readShipBonus(const ordered_json& value, ShipBonus& target, const ReadContext& context, std::string_view path);
void readOtherShipList(const ordered_json& value, std::vector<OtherShip>& target, const ReadContext& context,
                       std::string_view path);
void readOtherShip(const ordered_json& value, OtherShip& target, const ReadContext& context, std::string_view path);

bool isKnownShipConfigKey(std::string_view key);
bool isKnownShipStatsKey(std::string_view key);
bool isKnownShipBonusKey(std::string_view key);
bool isKnownOtherShipKey(std::string_view key);

}  // namespace bw
