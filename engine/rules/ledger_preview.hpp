// The coming day's ledger as the game's screens show it before the day ends, and the way the
// ledger writes an amount of water.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

struct LedgerPreviewLine {
    std::string label;
    std::int32_t amount = 0;  // litres; negative when paid out

    bool operator==(const LedgerPreviewLine&) const = default;
};

// The unit written after amounts: the ui section's `moneyUnit`, "L" when it is empty.
std::string ledgerUnit(const ContentDB& db);

// "+5 L", "-3 L", "0 L": a sign only on gains.
std::string signedAmountText(std::string_view unit, std::int32_t amount);

// The water lines the ledger would book if the day ended now, for player 0: each daily line with
// water whose condition holds, then the salary ("Your salary", minus its value) when the town has
// both a salary and a treasury and the salary is above 0. Changes nothing.
std::vector<LedgerPreviewLine> ledgerPreview(const GameState& state, const ContentDB& db);

// The labels of the daily lines without water whose condition holds now (unlabelled ones left out).
std::vector<std::string> ledgerOtherLines(const GameState& state, const ContentDB& db);

}  // namespace bw
