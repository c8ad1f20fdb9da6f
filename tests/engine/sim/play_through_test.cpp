// The sample game played from a new game to a night at the bone table, through the command pipeline
// and the world tick: a character made, a talk with the warden, the road out over the salt flats to
// the cistern, a trade, a raider fought to the end, a day closed by the ledger and the papers, a
// skiff shot apart from the runner's guns, and dice. Every verdict is as scripted, the milestones
// show the game got there, every replay lands on the same state hash, and that hash is pinned: a
// change of any rule the game reaches moves the pin and must be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/rules/world_variables.hpp"
#include "engine/sim/dispatch/command_pipeline.hpp"
#include "engine/sim/start/new_game.hpp"
#include "engine/sim/tick/world_tick.hpp"
#include "engine/state/day_clock.hpp"
#include "engine/state/state_writer.hpp"
#include "tests/engine/sim/creation_fixture.hpp"
#include "tests/engine/state/value_dump_check.hpp"

namespace bw::test {
namespace {

// What the world tick runs on for after a step, until it holds.
enum class Wait : std::uint8_t {
    None,
    Walk,     // the player's character stands still: its walk (and what it was going to use) is done
    Fight,    // a battle has started and it is the player's turn
    Turn,     // the battle is over, or it is the player's turn again
    Journey,  // the party is off the survey map again
    NextDay,  // the day number moved on
};

struct Step {
    std::optional<Command> command;  // none: the world only ticks
    const char* refusal;  // empty: applied
    Wait wait = Wait::None;
    const char* target = "";  // an attack's target, by its map instance
};

std::vector<Step> script() {
    CreateCharacter ash;
    ash.background = "drifter";
    ash.attributes = {{"grit", 2}};
    ash.tagged = {"blades"};
    ash.name = "Ash";
    ash.traits = {"steady_hand"};
    std::vector<Step> steps = {
        {ash, ""},
        // Dry Wells: the warden asks about the pump.
        {Interact{"osk"}, "", Wait::Walk},
        {ChooseReply{0, {}}, ""},
        {ChooseReply{0, {}}, ""},
        {ChooseReply{0, {}}, "not in a conversation"},
        // Out through the gate onto the flats, and on to the cistern.
        {MoveTo{{0, 2}}, "", Wait::Walk},
        {MoveTo{{1, 1}}, "on the road"},
        {TravelTo{"nowhere", {}}, "no such place"},
        {TravelTo{"cistern", {}}, "", Wait::Journey},
        // The salter.
        {Interact{"vel"}, "", Wait::Walk},
        {ChooseReply{0, {}}, ""},
        {Buy{"salt", 9}, "they don't have that many"},
        {Buy{"salt", 4}, "not enough water"},
        {Buy{"salt", 2}, ""},     // 6 L of the 9
        {Buy{"salt", 1}, ""},     // the last 3
        {Sell{"canteen", 1}, ""},  // 4 L back
        {Sell{"salt", 5}, "not carrying that"},
        {EndTrade{}, ""},
        {Buy{"salt", 1}, "not trading"},
        // The raider sees the player coming.
        {MoveTo{{9, 3}}, "", Wait::Fight},
        {Attack{}, "out of range", Wait::None, "rook"},
        {MoveTo{{10, 4}}, "", Wait::Turn},
        {Attack{}, "", Wait::Turn, "rook"},
        {Attack{}, "", Wait::Turn, "rook"},
        {Attack{}, "not enough AP", Wait::None, "rook"},
        {EndTurn{}, "", Wait::Turn},
    };
    // Blow for blow until the raider falls, on the third blow of the player's eighth turn.
    const Step blow{Attack{}, "", Wait::Turn, "rook"};
    for (int turn = 0; turn < 6; ++turn) {
        steps.insert(steps.end(), 3, blow);
        steps.push_back({EndTurn{}, "", Wait::Turn});
    }
    steps.insert(steps.end(), 3, blow);
    steps.insert(steps.end(), {
        {Attack{}, "nothing to attack", Wait::None, "rook"},
        {EndTurn{}, "not your turn"},
        // The day runs out: the ledger pays the pump share and the papers come.
        {std::nullopt, "", Wait::NextDay},
        // The lookout's skiff, fought from the runner's guns: six shots at its hull, their guns
        // answering each.
        {Interact{"tamsin"}, "", Wait::Walk},
        {ChooseReply{0, {}}, ""},
        {MoveTo{{5, 5}}, "the ship's in a fight"},
        {ShipOrder{10, 0}, "still fighting"},
        {ShipOrder{0, 0}, ""},
        {ShipOrder{0, 0}, ""},
        {ShipOrder{0, 0}, ""},
        {ShipOrder{0, 0}, ""},
        {ShipOrder{0, 0}, ""},
        {ShipOrder{0, 0}, ""},  // and it comes apart
        {ShipOrder{0, 0}, "it's over"},
        {ShipOrder{10, 0}, ""},
        // A night at the bone table.
        {Interact{"sull"}, "", Wait::Walk},
        {ChooseReply{0, {}}, ""},
        {MoveTo{{5, 5}}, "you're at a table"},
        {TableAction{0, 9, 0}, "the table takes 1 to 5 L"},
        {TableAction{1, 0, 0}, "no hand out"},
        {TableAction{0, 2, 3}, "that bet isn't on this table"},
        {TableAction{3, 1, 0}, "not now"},
        {TableAction{0, 2, 2}, ""},
        {TableAction{0, 3, 0}, ""},
        {TableAction{0, 5, 2}, ""},
        {TableAction{4, 0, 0}, ""},
        {TableAction{4, 0, 0}, "not at a table"},
    });
    return steps;
}

Entity& character(GameState& state) { return *state.playerCharacter(0); }

bool holds(Wait wait, GameState& state, const ContentDB& db, std::int32_t startDay) {
    switch (wait) {
        case Wait::None:
            return true;
        case Wait::Walk:
            return character(state).path.empty() && character(state).interactTarget.empty();
        case Wait::Fight:
        case Wait::Turn: {
            if (!state.battle) return wait == Wait::Turn;
            const Battle& battle = *state.battle;
            const std::uint32_t holder = battle.order.at(static_cast<std::size_t>(battle.turn));
            return holder == character(state).id && character(state).path.empty();
        }
        case Wait::Journey:
            return !state.onWorldMap;
        case Wait::NextDay:
            return dayNumber(&state, db) > startDay;
    }
    return true;
}

std::uint32_t instanceId(const GameState& state, const std::string& instance) {
    for (const Entity& entity : state.entities)
        if (entity.instance == instance) return entity.id;
    return 0;
}

struct PlayRun {
    std::vector<std::string> log;  // each step's verdict and event tags
    EventList events;
    std::uint64_t hash = 0;
    GameState state;
};

// `afterStep` (when given) sees the state once each step has come to rest.
PlayRun replay(const ContentDB& db, const std::function<void(const GameState&)>& afterStep = {}) {
    NewGame game = newGame(db, "wells", 1, 20261218);
    EXPECT_EQ(game.error, "");
    PlayRun run;
    run.state = std::move(*game.state);
    GameState& state = run.state;
    for (const Step& step : script()) {
        CommandVerdict verdict;
        EventList events;
        if (step.command) {
            Command command = *step.command;
            if (Attack* attack = std::get_if<Attack>(&command); attack && *step.target)
                attack->target = instanceId(state, step.target);
            events = applyCommand(state, db, command, 0, &verdict);
        }
        EXPECT_EQ(verdict.reason, step.refusal) << "step " << run.log.size();
        const std::int32_t startDay = dayNumber(&state, db);
        int ticks = 0;
        for (; ticks < 20000 && !holds(step.wait, state, db, startDay); ++ticks) {
            const EventList ticked = tick(state, db);
            events.insert(events.end(), ticked.begin(), ticked.end());
        }
        EXPECT_LT(ticks, 20000) << "step " << run.log.size() << " never came to rest";
        std::string line = verdict.reason + " /";
        for (const Event& event : events) line += " " + std::to_string(eventTag(event));
        run.log.push_back(line);
        run.events.insert(run.events.end(), events.begin(), events.end());
        if (afterStep) afterStep(state);
    }
    run.hash = stateHash(state);
    return run;
}

template <class E>
std::vector<E> eventsOf(const EventList& events) {
    std::vector<E> found;
    for (const Event& event : events)
        if (const E* wanted = std::get_if<E>(&event)) found.push_back(*wanted);
    return found;
}

std::vector<std::string> logLines(const EventList& events) {
    std::vector<std::string> lines;
    for (const LogLine& line : eventsOf<LogLine>(events)) lines.push_back(line.text);
    return lines;
}

TEST(PlayThrough, TheSampleGameReplaysToThePinnedStateHash) {
    auto db = sampleWithCreation();
    const PlayRun first = replay(*db);
    const PlayRun second = replay(*db);
    EXPECT_EQ(second.hash, first.hash) << "a replay lands on the same state";
    EXPECT_EQ(second.log, first.log);

    const EventList& events = first.events;
    const GameState& state = first.state;
    EXPECT_EQ(eventsOf<QuestStageChanged>(events),
              (std::vector<QuestStageChanged>{{"fix_pump", "not_started", "asked", false}}));

    // The road: out through the gate, four cells over the flats, into the cistern at its road.
    EXPECT_EQ(eventsOf<EnteredSurveyMap>(events).size(), 1u);
    EXPECT_EQ(eventsOf<SurveyStep>(events).size(), 4u);
    EXPECT_EQ(eventsOf<LocationReached>(events), (std::vector<LocationReached>{{"cistern"}}));
    EXPECT_EQ(eventsOf<MapChanged>(events).back(), (MapChanged{"", "cistern", "road"}));

    // The trade opened by the salter's reply: two and one salt bought at 3 L each, a canteen sold
    // at four fifths of its 5 L.
    const std::uint32_t vel = instanceId(state, "vel");
    EXPECT_EQ(eventsOf<TradeStarted>(events), (std::vector<TradeStarted>{{0, vel}}));
    EXPECT_EQ(eventsOf<ItemsMoved>(events),
              (std::vector<ItemsMoved>{{1, "salt", 2, ItemsMovedReason::Bought},
                                       {1, "salt", 1, ItemsMovedReason::Bought},
                                       {1, "canteen", 1, ItemsMovedReason::Sold}}));
    EXPECT_EQ(eventsOf<TradeEnded>(events), (std::vector<TradeEnded>{{0}}));
    EXPECT_EQ(state.findEntity(vel)->inventory->water, 25);

    // The fight, to the raider's death, the raider's knife landing now and then.
    EXPECT_EQ(eventsOf<BattleStarted>(events).size(), 1u);
    const std::vector<AttackResolved> attacks = eventsOf<AttackResolved>(events);
    EXPECT_TRUE(std::any_of(attacks.begin(), attacks.end(),
                            [](const AttackResolved& attack) { return attack.target == 1 && attack.hit; }));
    EXPECT_LT(state.playerCharacter(0)->combat->hp, 15);
    EXPECT_EQ(eventsOf<Died>(events), (std::vector<Died>{{instanceId(state, "rook"), 1}}));
    EXPECT_EQ(eventsOf<BattleEnded>(events), (std::vector<BattleEnded>{{true}}));
    EXPECT_FALSE(state.battle);

    // The day's close.
    const std::vector<std::string> lines = logLines(events);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Day 2: Pump share +1 L. Net +1 L."), lines.end());
    ASSERT_EQ(state.papers.size(), 1u);
    EXPECT_EQ(state.papers[0].day, 2);
    EXPECT_EQ(state.papers[0].lines.at(0).text, "Water sells at 100 a cup.");

    // The skiff, shot apart while it landed one on the runner's hull, and the fight left.
    EXPECT_EQ(eventsOf<ShipFightStarted>(events), (std::vector<ShipFightStarted>{{"skiff"}}));
    EXPECT_EQ(eventsOf<ShipFightEnded>(events), (std::vector<ShipFightEnded>{{ShipFightOutcome::Destroyed}}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "The raiders' skiff comes apart."), lines.end());
    EXPECT_LT(getVar(&state, *db, "runner_hull"), 20);
    EXPECT_EQ(getVar(&state, *db, "skiff_fight"), 3) << "destroyed";
    EXPECT_FALSE(state.shipBattle);
    EXPECT_EQ(state.playerCharacter(0)->sheet->xp, 30) << "20 for the raider, 10 for the skiff";

    // The bone table: a high lost, a low won, and a high won big enough to be watched.
    EXPECT_EQ(eventsOf<SatAtTable>(events), (std::vector<SatAtTable>{{0, "bones"}}));
    EXPECT_EQ(eventsOf<HandSettled>(events),
              (std::vector<HandSettled>{{0, "bones", -2}, {0, "bones", 3}, {0, "bones", 5}}));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"The Bone Table. Sull deals.", "2 and 4: 6. You lose 2 L.",
                                        "1 and 4: 5. You win 3 L.", "6 and 6: 12. You win 5 L."}));
    EXPECT_EQ(getVar(&state, *db, "bones_heat"), 1);
    EXPECT_EQ(getVar(&state, *db, "bones_won"), 8);
    EXPECT_EQ(getVar(&state, *db, "bones_lost"), 2);
    EXPECT_EQ(eventsOf<LeftTable>(events), (std::vector<LeftTable>{{0, "bones"}}));
    EXPECT_FALSE(state.table);
    EXPECT_EQ(state.playerCharacter(0)->inventory->water, 11);

    EXPECT_EQ(first.hash, 0xfcd5525252a5d8f5u) << std::hex << "now: 0x" << first.hash;
}

// Every state the play passes through (a conversation, a trade, fights on foot and between ships,
// the survey map, a gambling table): its text and hash are those of its JSON value's dumps.
TEST(PlayThrough, EveryStateOnTheWayWritesAsItsValueDumps) {
    auto db = sampleWithCreation();
    std::size_t step = 0;
    replay(*db, [&step](const GameState& state) { expectTextIsTheValuesDump(state, "step " + std::to_string(step++)); });
    EXPECT_GT(step, 20u);
}

}  // namespace
}  // namespace bw::test
