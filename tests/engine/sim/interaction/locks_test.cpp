// Opening locks on use: a key carried anywhere in the party, the minigame offered to a player's
// character within reach of its need, the plain test of skill for everyone else, and the text of
// what a lock that holds would take.
#include "engine/sim/interaction/locks.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/sim/actors_fixture.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {
namespace {

// An empty minigame name marks a skill that is tested plainly; any other makes the skill one that
// players have to play for.
StatDef skillDef(std::string id, std::string name, std::string minigame = {}) {
    StatDef def;
    def.id = std::move(id);
    def.name = std::move(name);
    def.minigame = std::move(minigame);
    return def;
}

// Fills the lock by position, so the argument order must match the order of its fields. An empty
// key or skill means that way in does not exist.
LockDef lockOf(std::string key, std::string skill, std::int32_t value, std::string orSkill = {},
               std::int32_t orValue = 0) {
    return {std::move(key), std::move(skill), value, std::move(orSkill), orValue};
}

// Skills: "prying" and "forcing" just give when high enough; "picking" and "cracking" have minigames.
// Player 0's character is entity 1; the door "gate" stands on the map "yard".
class Locks : public ::testing::Test {
protected:
    Locks() : db(worldSource()), yard(openMap("yard", 4, 4)) {
        // These definitions replace whatever skills the world came with. Messages use the names,
        // locks use the ids, and the difference in capitals lets the tests tell the two apart.
        db.stats.skills = {skillDef("prying", "Prying"), skillDef("forcing", "Forcing"),
                           skillDef("picking", "Picking", "pick"), skillDef("cracking", "Cracking", "code")};
        ItemDef key = itemDef("brass_key");
        key.name = "brass key";
        db.items.emplace(key.id, key);
        state.map = "yard";
        addPlayer(state, 0, standingCharacter(1, {0, 0}));
    }

    // Appends without looking for an earlier entry, so a loop must clear the skills between cases
    // or an old value would remain beside the new one. The entity needs a sheet.
    void setSkill(std::uint32_t entity, std::string skill, std::int32_t value) {
        state.findEntity(entity)->sheet->skills.push_back({std::move(skill), value});
    }

    // Runs one attempt on the gate and splits its result: the events are returned, and whether the
    // lock gave is left in the field below until the next attempt overwrites it.
    EventList unlock(const LockDef& lock, std::uint32_t actor = 1) {
        EventList events;
        opened = tryUnlock(state, db, yard, actor, lock, "gate", events);
        return events;
    }

    ContentDB db;
    MapDoc yard;
    GameState state;
    bool opened = false;
};

TEST_F(Locks, ALockThatHoldsSaysWhatItWouldTakeAndChangesNothing) {
    struct Case {
        const char* name;
        LockDef lock;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"key and two skills", lockOf("brass_key", "prying", 40, "forcing", 55),
         "locked (Prying 40 or Forcing 55, or the brass key)"},
        {"one skill and a key", lockOf("brass_key", "prying", 40), "locked (Prying 40, or the brass key)"},
        {"two skills", lockOf("", "prying", 40, "forcing", 55), "locked (Prying 40 or Forcing 55)"},
        {"one skill", lockOf("", "prying", 40), "locked (Prying 40)"},
        {"a key only", lockOf("brass_key", "", 0), "locked (the brass key)"},
        {"nothing opens it", lockOf("", "", 0), "locked"},
        {"ids the content lacks read as themselves", lockOf("iron_key", "bending", 30, "lifting", 70),
         "locked (bending 30 or lifting 70, or the iron_key)"},
        // Without a main skill the second one is not mentioned, though it would open the lock.
        {"a second skill alone", lockOf("brass_key", "", 0, "forcing", 90), "locked (the brass key)"},
    };
    for (const Case& c : cases) {
        state.objects.clear();
        // Both values fall short of the needs in the table. Prying 20 against 40 is within the 25
        // points that would earn a minigame, but prying has none, so the lock simply holds.
        setSkill(1, "prying", 20);
        setSkill(1, "forcing", 30);
        EXPECT_EQ(unlock(c.lock), (EventList{Refused{1, "gate", c.expected}})) << c.name;
        EXPECT_FALSE(opened) << c.name;
        // The unlocked state is kept in this list, so an attempt that fails must not add a record
        // to it.
        EXPECT_TRUE(state.objects.empty()) << c.name;
        state.entities[0].sheet->skills.clear();
    }
}

TEST_F(Locks, AKeyCarriedByAnyPlayerOpensForTheActorAndIsKept) {
    addPlayer(state, 1, standingCharacter(2, {1, 0}));
    state.findEntity(2)->inventory->items = {{"brass_key", 1}};
    // An NPC using the door gets through on the players' key too.
    addEntity(state, standingCharacter(5, {2, 0}, "porter"));
    // The key is in the second player's inventory, while the actors are the first player's
    // character and an NPC. The event names whoever used the door, not the carrier.
    for (const std::uint32_t actor : {1u, 5u}) {
        // Locks the gate again, so that the second actor really meets the lock and does not walk
        // through on the first one's success.
        state.objects.clear();
        EXPECT_EQ(unlock(lockOf("brass_key", "prying", 99), actor),
                  (EventList{LogLine{"Unlocked with the brass key."}, Unlocked{actor, "gate", true}}));
        EXPECT_TRUE(opened);
        EXPECT_TRUE(state.isObjectUnlocked("yard", "gate"));
    }
    EXPECT_EQ(state.findEntity(2)->inventory->items, (std::vector<KitItem>{{"brass_key", 1}}));
}

// The margin is skill minus need, and a minigame is offered from -25 upwards: 15 against 40 is
// just enough, 14 is not. With two such skills the higher margin wins: 30 - 40 = -10 loses to 41 -
// 50 = -9, while 40 - 50 = -10 is a tie and goes to the first.
TEST_F(Locks, APlayerIsOfferedTheMinigameWithinItsSlackOfTheNeed) {
    struct Case {
        const char* name;
        LockDef lock;
        std::vector<std::pair<std::string, std::int32_t>> skills;
        EventList expected;
        // Last and with a default, so that rows without a key can leave it out.
        bool carriesKey = false;
    };
    const std::vector<Case> cases = {
        {"25 short: offered", lockOf("", "picking", 40), {{"picking", 15}}, {LockMinigame{1, "gate", "picking", 40}}},
        {"26 short: not offered, and the plain test fails too", lockOf("", "picking", 40), {{"picking", 14}},
         {Refused{1, "gate", "locked (Picking 40)"}}},
        {"well above the need: still played, never just given", lockOf("", "picking", 40), {{"picking", 90}},
         {LockMinigame{1, "gate", "picking", 40}}},
        {"equal margins: the first skill", lockOf("", "picking", 40, "cracking", 50),
         {{"picking", 30}, {"cracking", 40}}, {LockMinigame{1, "gate", "picking", 40}}},
        {"the second skill strictly closer", lockOf("", "picking", 40, "cracking", 50),
         {{"picking", 30}, {"cracking", 41}}, {LockMinigame{1, "gate", "cracking", 50}}},
        {"the first out of reach, the second within it", lockOf("", "picking", 40, "cracking", 50),
         {{"picking", 0}, {"cracking", 25}}, {LockMinigame{1, "gate", "cracking", 50}}},
        // A minigame is preferred to a skill that would just give.
        {"minigame before the plain test", lockOf("", "prying", 10, "picking", 40),
         {{"prying", 50}, {"picking", 20}}, {LockMinigame{1, "gate", "picking", 40}}},
        // A key beats everything.
        {"key first", lockOf("brass_key", "picking", 40), {{"picking", 40}},
         {LogLine{"Unlocked with the brass key."}, Unlocked{1, "gate", true}}, true},
    };
    for (const Case& c : cases) {
        state.objects.clear();
        state.entities[0].sheet->skills.clear();
        state.entities[0].inventory->items.clear();
        if (c.carriesKey) state.entities[0].inventory->items = {{"brass_key", 1}};
        for (const auto& [skill, value] : c.skills) setSkill(1, skill, value);
        EXPECT_EQ(unlock(c.lock), c.expected) << c.name;
        // Here a key is what unlocks, and its event comes last. An offered minigame ends the
        // attempt with the lock still closed: it has yet to be won.
        const bool byKey = std::holds_alternative<Unlocked>(c.expected.back());
        EXPECT_EQ(opened, byKey) << c.name;
        EXPECT_EQ(state.isObjectUnlocked("yard", "gate"), byKey) << c.name;
    }
}

TEST_F(Locks, ThePlainTestGivesToTheFirstSkillHighEnough) {
    // NPCs and companions never play a minigame: their picking is tested plainly.
    addEntity(state, standingCharacter(5, {2, 0}, "porter"));
    Entity companion = standingCharacter(6, {3, 0});
    companion.companion = true;
    addEntity(state, companion);
    // Without a sheet there is nothing to look a skill up in, so the attempt must cope with its
    // absence.
    Entity sheetless = standingCharacter(7, {3, 1}, "dog");
    sheetless.sheet.reset();
    addEntity(state, sheetless);
    struct Case {
        const char* name;
        std::uint32_t actor;
        LockDef lock;
        std::vector<std::pair<std::string, std::int32_t>> skills;
        EventList expected;
    };
    // The plain test is skill >= need, tried in the lock's order: 39 against 40 fails and passes
    // on to 55 against 55. The line quotes the need, so a skill of 60 still reads as 40. The NPC
    // at 39 is one point short and gets no minigame.
    const std::vector<Case> cases = {
        {"exactly the need", 1, lockOf("", "prying", 40), {{"prying", 40}},
         {LogLine{"The lock gives (Prying 40)."}, Unlocked{1, "gate", false}}},
        {"the second skill", 1, lockOf("", "prying", 40, "forcing", 55), {{"prying", 39}, {"forcing", 55}},
         {LogLine{"The lock gives (Forcing 55)."}, Unlocked{1, "gate", false}}},
        {"both: the first", 1, lockOf("", "prying", 40, "forcing", 55), {{"prying", 60}, {"forcing", 90}},
         {LogLine{"The lock gives (Prying 40)."}, Unlocked{1, "gate", false}}},
        {"an NPC's picking", 5, lockOf("", "picking", 40), {{"picking", 45}},
         {LogLine{"The lock gives (Picking 40)."}, Unlocked{5, "gate", false}}},
        {"a companion's picking", 6, lockOf("", "picking", 40), {{"picking", 45}},
         {LogLine{"The lock gives (Picking 40)."}, Unlocked{6, "gate", false}}},
        {"an NPC short of it", 5, lockOf("", "picking", 40), {{"picking", 39}},
         {Refused{5, "gate", "locked (Picking 40)"}}},
        // Without a sheet every skill counts as missing, even one whose need is 0.
        {"no sheet", 7, lockOf("", "prying", 0), {}, {Refused{7, "gate", "locked (Prying 0)"}}},
    };
    for (const Case& c : cases) {
        state.objects.clear();
        Entity& actor = *state.findEntity(c.actor);
        // The dog has no sheet to clear, and its row lists no skills, so setSkill is not called
        // for it either.
        if (actor.sheet) actor.sheet->skills.clear();
        for (const auto& [skill, value] : c.skills) setSkill(c.actor, skill, value);
        EXPECT_EQ(unlock(c.lock, c.actor), c.expected) << c.name;
        const bool gives = std::holds_alternative<Unlocked>(c.expected.back());
        EXPECT_EQ(opened, gives) << c.name;
        EXPECT_EQ(state.isObjectUnlocked("yard", "gate"), gives) << c.name;
    }
}

}  // namespace
}  // namespace bw::test
