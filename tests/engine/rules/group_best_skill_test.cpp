// The group's best skill: players' characters and active companions count, the dead and the gone
// don't, and nobody at all is 0.
#include "engine/rules/group_best_skill.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

// Builds one small group, lets each case change a single thing about it, and checks the best
// "locks" value that remains. The values rise with the entity ids, so taking out the current best
// shows who comes next: 60, then 30, then 20. Cases reach entities by position, which is one less
// than the id.
Entity withLocks(std::uint32_t id, std::int32_t locks) {
    Entity entity;
    entity.id = id;
    entity.sheet.emplace().skills = {{"locks", locks}};
    entity.combat.emplace().hp = 5;
    return entity;
}

// Player 0 (entity 1) picks locks at 20, player 1 (entity 2) at 30; entity 3 is companion Vell at
// 60, entity 4 a member who left, at 90.
GameState group() {
    GameState state;
    state.entities = {withLocks(1, 20), withLocks(2, 30), withLocks(3, 60), withLocks(4, 90)};
    state.entities[2].companion = state.entities[3].companion = true;
    state.players = {{0, 1}, {1, 2}};
    state.party.push_back({.npc = "vell", .entity = 3});
    // Has the highest value of all, so counting a member who left would show up in nearly every
    // case.
    state.party.push_back({.npc = "rook", .entity = 4, .status = PartyStatus::Left});
    return state;
}

TEST(GroupBestSkill, WhoCounts) {
    auto db = sampleGame();
    struct Case {
        const char* name;
        std::int32_t best;
        std::function<void(GameState&)> change;
    };
    const std::vector<Case> cases = {
        {"the active companion is best", 60, [](GameState&) {}},
        {"a dead companion doesn't count", 30, [](GameState& s) { s.entities[2].combat->dead = true; }},
        {"nor does a dead player", 20,
         [](GameState& s) { s.entities[2].combat->dead = s.entities[1].combat->dead = true; }},
        {"no combat record is not dead", 60, [](GameState& s) { s.entities[2].combat.reset(); }},
        {"no sheet, no skill", 30, [](GameState& s) { s.entities[2].sheet.reset(); }},
        {"a member whose entity is gone", 30, [](GameState& s) { s.entities.erase(s.entities.begin() + 2); }},
        {"a dismissed member", 30, [](GameState& s) { s.party[0].status = PartyStatus::Dismissed; }},
        {"a slot without its entity", 60, [](GameState& s) { s.players[1].entity = 9; }},
        {"nobody", 0, [](GameState& s) {
             // The entities stay in the state: being there doesn't count without a player slot or
             // a party entry.
             s.players.clear();
             s.party.clear();
         }},
        {"never below 0", 0, [](GameState& s) {
             // Leaves player 0 as the only one who counts, so a best of -30 has to come back as 0.
             s.party.clear();
             s.players.pop_back();
             s.entities[0].sheet->skills = {{"locks", -30}};
         }},
    };
    for (const Case& c : cases) {
        GameState state = group();
        c.change(state);
        EXPECT_EQ(groupBestSkill(state, *db, "locks"), c.best) << c.name;
    }
    // The sheets list only "locks", so the 10 comes from the content: a skill missing from a sheet
    // is not worth 0.
    EXPECT_EQ(groupBestSkill(group(), *db, "blades"), 10) << "everyone at the skill's default";
}

}  // namespace
}  // namespace bw::test
