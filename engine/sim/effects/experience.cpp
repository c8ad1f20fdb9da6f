// Experience and levels.
#include "engine/sim/effects/experience.hpp"

#include <algorithm>
#include <string>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/perk_effects.hpp"

namespace bw {
namespace {

// XP becomes levels in grantXp, which raises the sheet's total first and then climbs one level at
// a time, asking skillPointsPerLevel for the points of each. payDialogueXpOnce works apart from
// that: it strips the XP from a dialogue step already paid for and keeps its other effects. Its
// memory is state.xpPaid, which must stay sorted because membership is tested by binary search.
std::int32_t skillPointsPerLevel(const ContentDB& db, const CharacterSheet& sheet) {
    const Progression& progression = db.config.progression;
    std::int64_t points = progression.skillPointsBase;
    if (!progression.skillPointsAttribute.empty())
        points += std::int64_t{attributeValue(db, sheet, progression.skillPointsAttribute)} *
                  progression.skillPointsPerAttribute;
    return clampedInt32(std::max<std::int64_t>(0, points));
}

bool isSortedMember(const std::vector<std::string>& list, const std::string& value) {
    return std::binary_search(list.begin(), list.end(), value);
}

}  // namespace

EventList grantXp(GameState& state, const ContentDB& db, std::uint32_t entity, std::int32_t amount) {
    EventList events;
    Entity* character = state.findEntity(entity);
    if (character == nullptr || !character->sheet || amount <= 0) return events;
    CharacterSheet& sheet = *character->sheet;
    const std::int64_t percent = std::int64_t{perkTotals(db, sheet, "").xpPercent} + 100;
    // With 10 percent from perks, 15 XP pays 15 x 110 / 100 = 16; the fraction is dropped.
    sheet.xp = clampedSum(sheet.xp, clampedInt32(saturatedProduct(amount, percent) / 100));

    // Entry k of levelXp is the total that leaves level k + 1, so the level never passes the
    // number of entries + 1.
    const std::vector<std::int32_t>& levelXp = db.config.levelXp;
    // At least 1, since the modulo below would otherwise divide by zero.
    const std::int32_t perkEvery = std::max(1, db.config.perkEveryLevels);
    // With levelXp {100, 300} and 350 XP, level 1 passes 100 and level 2 passes 300; at level 3
    // the size test fails before the index is read.
    while (sheet.level >= 1 && levelXp.size() >= static_cast<std::size_t>(sheet.level) &&
           sheet.xp >= levelXp[static_cast<std::size_t>(sheet.level) - 1]) {
        sheet.level += 1;
        const std::int32_t picks = sheet.level % perkEvery == 0 ? 1 : 0;
        const std::int32_t points = skillPointsPerLevel(db, sheet);
        sheet.perkPicks = clampedSum(sheet.perkPicks, picks);
        sheet.skillPoints = clampedSum(sheet.skillPoints, points);
        events.push_back(LevelledUp{entity, sheet.level, picks, points});
    }
    return events;
}

Effects payDialogueXpOnce(GameState& state, const Effects& effects, std::string_view key, std::uint32_t entity) {
    if (effects.xp <= 0) return effects;
    const PlayerSlot* slot = state.playerOf(entity);
    const std::string player = slot != nullptr ? std::to_string(slot->id) : "-";
    const std::string anyone = "*/" + std::string(key);
    if (isSortedMember(state.xpPaid, anyone) || isSortedMember(state.xpPaid, player + "/" + std::string(key))) {
        Effects unpaid = effects;
        unpaid.xp = 0;
        return unpaid;
    }
    // Inserting at the lower bound keeps the list sorted for the next search.
    state.xpPaid.insert(std::lower_bound(state.xpPaid.begin(), state.xpPaid.end(), anyone), anyone);
    return effects;
}

}  // namespace bw
