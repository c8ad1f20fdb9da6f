// Content for the combat values' tests: the sample game with constitution and reflexes named, and
// small writers that add a perk, a chem, a weapon or a piece of armour for the case at hand.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {

// grit is constitution and the crit and melee attribute, wits the reflexes; pivot 5.
inline std::unique_ptr<ContentDB> combatGame() {
    auto db = sampleGame();
    db->config.constitutionStat = "grit";
    db->config.reflexStat = "wits";
    db->config.progression.attributePivot = 5;
    return db;
}

inline void addPerk(ContentDB& db, const std::string& id, const PerkEffects& effects) {
    PerkDef perk;
    perk.id = id;
    perk.name = id;
    perk.ranks.push_back(PerkRank{"", "", Condition{}, effects});
    db.perks[id] = perk;
}

inline ItemDef& addItem(ContentDB& db, const std::string& id) {
    ItemDef& item = db.items[id];
    item.id = id;
    item.name = id;
    return item;
}

inline void addChem(ContentDB& db, const std::string& id, std::int32_t ap, std::int32_t reduction,
                    const std::string& addiction = "", std::int32_t withdrawalAp = 0) {
    ChemDef chem;
    chem.ap = ap;
    chem.reduction = reduction;
    chem.addiction = addiction;
    chem.withdrawalAp = withdrawalAp;
    addItem(db, id).chem = chem;
}

inline void addWeapon(ContentDB& db, const std::string& id, const AttackProfile& profile) {
    addItem(db, id).weapon = profile;
}

inline void addArmour(ContentDB& db, const std::string& id, std::int32_t defense, std::int32_t reduction,
                      const std::string& worn = "") {
    ArmorDef armour;
    armour.defense = defense;
    armour.reduction = reduction;
    armour.worn = worn;
    addItem(db, id).armor = armour;
}

inline CharacterSheet sheetWith(std::int32_t grit, std::int32_t wits) {
    CharacterSheet sheet;
    sheet.attributes = {{"grit", grit}, {"wits", wits}};
    return sheet;
}

}  // namespace bw::test
