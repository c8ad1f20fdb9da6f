// A scripted fight replayed through the command pipeline and the battle's tick: the player's attacks,
// walk and turn ends, the bandits' own turns between them, a death with a rolled style and the
// battle's end. Every verdict is as scripted, every replay lands on the same state hash, and that
// hash is pinned: a change of any combat rule the fight reaches moves the pin and must be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules/map_view.hpp"
#include "engine/sim/combat/battle_turns.hpp"
#include "engine/sim/dispatch/command_pipeline.hpp"
#include "engine/sim/tick/tick_walkers.hpp"
#include "engine/state/state_writer.hpp"
#include "tests/engine/sim/fight_fixture.hpp"

namespace bw::test {
namespace {

// The player at (1,2) with a stick of 4..7 damage; a bandit at (4,2) and a weaker one at (8,4),
// both hostile, with fists. Every kill rolls a style, of two by weight.
void setUp(Fight& fight) {
    fight.db->items["stick"].weapon->damageMin = 4;
    fight.db->items["stick"].weapon->damageMax = 7;
    fight.db->config.reflexStat = "";
    fight.db->config.combat.apBase = 8;
    fight.db->config.combat.apMin = 1;
    fight.db->config.combat.apMax = 20;
    fight.db->config.combat.aiDelayTicks = 0;
    fight.db->config.combat.moveApCost = 1;
    fight.db->config.combat.styleChance = 100;
    DeathStyle slump;
    slump.id = "slump";
    slump.corpse = "slumped";
    DeathStyle spin = slump;
    spin.id = "spin";
    spin.corpse = "spun";
    spin.weight = 30;
    fight.db->deathStyles = {{"slump", slump}, {"spin", spin}};
    fight.state.rng.seed(20261218, 7);
    fight.addBandit(5, "b1", {4, 2}).combat->hostile = true;
    Entity& weak = fight.addBandit(6, "b2", {8, 4});
    weak.combat->hostile = true;
    weak.combat->hp = 4;
}

struct Step {
    Command command;
    const char* refusal;  // empty: applied
};

std::vector<Step> script() {
    return {
        {EndTurn{}, "not your turn"},  // no battle yet
        {Attack{5, ""}, ""},           // the battle starts with the attacker first: 8 AP, 6 left
        {MoveTo{{3, 2}}, ""},          // 5 left
        {Attack{5, ""}, ""},
        {Attack{5, ""}, ""},
        {Attack{5, ""}, "not enough AP"},
        {EndTurn{}, ""},  // the bandits' turns follow in the tick
        {Attack{5, ""}, ""},  // the first bandit dies
        {Attack{5, ""}, "nothing to attack"},
        {Attack{6, ""}, ""},  // and the second: the battle is won
        {Attack{6, ""}, "nothing to attack"},
        {EndTurn{}, "not your turn"},  // the battle is over
    };
}

// Ticks until the turn is a player's again (or the battle is over): walkers step as the world tick
// steps them, and the battle's step waits until every walk has ended.
void tickUntilPlayersTurn(GameState& state, const ContentDB& db, EventList& events) {
    const MapView view = currentMapDoc(state, db);
    for (int tick = 0; tick < 2000; ++tick) {
        stepWalkers(state, db, *view.map(), events);
        const bool walking = std::any_of(state.entities.begin(), state.entities.end(),
                                         [](const Entity& entity) { return !entity.path.empty() && !isDead(entity); });
        if (walking) continue;
        if (!state.battle) return;
        const Battle& battle = *state.battle;
        const Entity* holder = state.findEntity(battle.order.at(static_cast<std::size_t>(battle.turn)));
        if (holder != nullptr && holder->instance.empty()) return;
        battleTick(state, db, events);
    }
    ADD_FAILURE() << "the bandits' turns never passed back";
}

struct FightRun {
    std::vector<std::string> log;  // each step's verdict and event tags
    EventList events;
    std::uint64_t hash = 0;
};

FightRun replay() {
    Fight fight;
    setUp(fight);
    FightRun run;
    for (const Step& step : script()) {
        CommandVerdict verdict;
        EventList events = applyCommand(fight.state, *fight.db, step.command, 0, &verdict);
        EXPECT_EQ(verdict.reason, step.refusal) << "step " << run.log.size();
        tickUntilPlayersTurn(fight.state, *fight.db, events);
        std::string line = verdict.reason + " /";
        for (const Event& event : events) line += " " + std::to_string(eventTag(event));
        run.log.push_back(line);
        run.events.insert(run.events.end(), events.begin(), events.end());
    }
    run.hash = stateHash(fight.state);
    return run;
}

TEST(ScriptedFight, ReplaysToThePinnedStateHash) {
    const FightRun first = replay();
    const FightRun second = replay();
    EXPECT_EQ(second.hash, first.hash) << "a replay lands on the same state";
    EXPECT_EQ(second.log, first.log);

    const auto attacks = Fight::eventsOf<AttackResolved>(first.events);
    EXPECT_TRUE(std::any_of(attacks.begin(), attacks.end(), [](const AttackResolved& a) { return a.attacker == 1 && a.hit; }));
    EXPECT_TRUE(std::any_of(attacks.begin(), attacks.end(), [](const AttackResolved& a) { return a.target == 1; }))
        << "the bandits fought back on their turns";
    EXPECT_EQ(Fight::eventsOf<Died>(first.events), (std::vector<Died>{{5, 1}, {6, 1}}));
    EXPECT_EQ(Fight::eventsOf<DeathStyled>(first.events), (std::vector<DeathStyled>{{5, 1, "slump"}, {6, 1, "spin"}}));
    EXPECT_EQ(Fight::eventsOf<BattleEnded>(first.events), (std::vector<BattleEnded>{{true}}));
    EXPECT_EQ(Fight::eventsOf<BattleStarted>(first.events).size(), 1u);
    EXPECT_EQ(first.hash, 0xfb0af2a7c3b67aa0u) << std::hex << "now: 0x" << first.hash;
}

}  // namespace
}  // namespace bw::test
