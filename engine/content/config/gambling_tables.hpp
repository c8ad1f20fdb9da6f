// The `tables` section of config.json: the gambling tables a game offers, with their game, stakes,
// suspicion ("heat"), cheating, the variables that keep score and what a seen cheat brings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/effects.hpp"
#include "schema/schema.hpp"

namespace bw {

// pips: two dice; wheel: a spun wheel; tally: cards.
enum class TableGame : std::uint8_t { Pips, Wheel, Tally };

template <>
struct EnumNames<TableGame> {
    static constexpr std::string_view names[] = {"pips", "wheel", "tally"};
};

struct GamblingTable {
    std::string id;  // what an Effects `table` entry and the seated player's record name
    std::string name;
    TableGame game = TableGame::Pips;
    std::int32_t minStake = 1;
    std::int32_t maxStake = 20;
    std::string rules;
    std::string heatVar;  // empty, or a limit of 0 or less: the table bars nobody
    std::int32_t heatLimit = 10;
    std::int32_t heatPerBigWin = 1;  // a hand winning at least five times minStake, net
    std::string cheatItem;           // empty: nobody may cheat
    std::string cheatSkill;
    std::int32_t cheatHeat = 2;  // a seen cheat adds three times this more
    std::string rigVar;
    std::string knowVar;
    std::string wonVar;
    std::string lostVar;
    std::string caughtVar;
    Effects onCaught;
    std::string dealer;

    bool operator==(const GamblingTable&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = GamblingTable;
        visit(idField(&R::id, "id", "ID").required());
        visit(textField(&R::name, "name", "Name"));
        visit(field(&R::game, "game", "Game"));
        visit(field(&R::minStake, "minStake", "Minimum stake").range(1, 10000));
        visit(field(&R::maxStake, "maxStake", "Maximum stake").range(1, 10000));
        visit(textField(&R::rules, "rules", "Rules (shown)").omitIfDefault());
        visit(idField(&R::heatVar, "heatVar", "Suspicion variable").ref(RefKind::WorldVariable).omitIfDefault());
        visit(field(&R::heatLimit, "heatLimit", "Suspicion limit").omitIfDefault());
        visit(field(&R::heatPerBigWin, "heatPerBigWin", "Suspicion per big win").omitIfDefault());
        visit(idField(&R::cheatItem, "cheatItem", "Cheat item").ref(RefKind::Item).omitIfDefault());
        visit(idField(&R::cheatSkill, "cheatSkill", "Cheat skill").ref(RefKind::Skill).omitIfDefault());
        visit(field(&R::cheatHeat, "cheatHeat", "Suspicion per cheat").omitIfDefault());
        visit(idField(&R::rigVar, "rigVar", "Rigged (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::knowVar, "knowVar", "Rig known (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::wonVar, "wonVar", "Won (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::lostVar, "lostVar", "Lost (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::caughtVar, "caughtVar", "Caught (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(field(&R::onCaught, "onCaught", "When caught").omitIfDefault());
        visit(textField(&R::dealer, "dealer", "Dealer").omitIfDefault());
    }
};

void readGamblingTableList(const ordered_json& value, std::vector<GamblingTable>& target, const ReadContext& context,
                           std::string_view path);
void readGamblingTable(const ordered_json& value, GamblingTable& target, const ReadContext& context,
                       std::string_view path);
void readTableGame(const ordered_json& value, TableGame& target, const ReadContext& context, std::string_view path);

bool isKnownGamblingTableKey(std::string_view key);

}  // namespace bw
