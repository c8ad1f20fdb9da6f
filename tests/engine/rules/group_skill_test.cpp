// The group's best skill: players' characters and active companions count, the dead, the departed
// and the missing don't, and nobody left means 0, never less.
#include "engine/rules/group_skill.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

// Describes a group as a short list of members and turns it into a game state, so a case reads as
// who is there and what they know. groupOf gives the members ids from 1 in list order and makes
// each a player with a slot or a companion with a party entry, both pointing to the entity by id.
struct Member {
    std::optional<std::int32_t> blades;  // absent: no sheet
    bool dead = false;
    bool player = false;
    PartyStatus status = PartyStatus::Active;
};

GameState groupOf(const std::vector<Member>& members) {
    GameState state;
    // Ids advance with every member, slots only with players, so a companion between two players
    // leaves no gap in the slots.
    std::uint32_t id = 1;
    std::uint8_t slot = 0;
    for (const Member& member : members) {
        Entity entity;
        entity.id = id;
        if (member.blades) {
            entity.sheet.emplace();
            entity.sheet->skills = {IdValue{"blades", *member.blades}};
        }
        // The living get no combat record at all, so the cases also rely on a missing record
        // meaning alive.
        if (member.dead) entity.combat = deadCombat();
        if (member.player) {
            state.players.push_back(PlayerSlot{slot++, id});
        } else {
            entity.companion = true;
            PartyMember joined;
            joined.npc = "npc" + std::to_string(id);
            joined.entity = id;
            joined.status = member.status;
            state.party.push_back(joined);
        }
        state.entities.push_back(entity);
        ++id;
    }
    return state;
}

TEST(GroupBestSkill, CountsTheLivingPlayersAndActiveCompanions) {
    const auto db = sampleGame();
    struct Case {
        const char* name;
        std::vector<Member> members;
        std::int32_t best;
    };
    // The dead and departed hold higher values than the living player, so counting one by mistake
    // changes the result.
    const std::vector<Case> cases = {
        {"nobody", {}, 0},
        {"one player", {{30, false, true}}, 30},
        {"a companion beats the player", {{30, false, true}, {50}}, 50},
        {"the dead don't count", {{30, false, true}, {90, true, true}, {95, true}}, 30},
        {"departed companions don't count",
         {{30, false, true}, {80, false, false, PartyStatus::Dismissed}, {85, false, false, PartyStatus::Left}},
         30},
        {"no sheet, no value", {{std::nullopt, false, true}}, 0},
        {"never below 0", {{-20, false, true}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(groupBestSkill(groupOf(c.members), *db, "blades"), c.best) << c.name;

    // A slot or party entry whose entity is gone counts for nothing.
    GameState state = groupOf({{40, false, true}, {60}});
    // Removes the companion with 60, the last in the list, while its party entry stays. With slot
    // 1 pointing to the unknown entity 99, only the player's 40 is left.
    state.entities.pop_back();
    state.players.push_back(PlayerSlot{1, 99});
    EXPECT_EQ(groupBestSkill(state, *db, "blades"), 40);
}

}  // namespace
}  // namespace bw::test
