// Why a character can't take the next rank of a perk, and a requirement (a condition) as a short
// phrase for the player, naming attributes, skills, perks and items by their content names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/state/character_sheet.hpp"

namespace bw {

// The refusal the player reads; empty when the next rank can be taken. Whether a perk pick is
// left is not asked here.
std::string perkBlockReason(const ContentDB& db, const CharacterSheet& sheet, std::string_view perk);

// The phrase of a condition: "Strength 6, Lockpicking 30", "not Rope, not Lamp", "Level at most 3".
// Subjects it has no words for read "something else"; an id naming nothing reads as itself.
std::string describeCondition(const ContentDB& db, const Condition& condition);

// Each condition's phrase in order, the separator between them.
std::string joinConditionTexts(const ContentDB& db, const std::vector<Condition>& conditions,
                               std::string_view separator);

// The first comparison set, in the order gte, eq, lte: " 5", " exactly 5", " at most 5"; else empty.
std::string comparisonText(const Condition& condition);

}  // namespace bw
