// The game state's records as declared: the defaults the rules count on, the keys of each field
// list in the order they are written, the few schema marks, and equality.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/state/game_state.hpp"

namespace bw {
namespace {

// Copies the keys out of the record's field list in list order, without sorting, so a comparison
// with the result checks the order as well as the names. Each key becomes a std::string, so keys
// are compared by their text.
template <class R>
std::vector<std::string> keysOf() {
    std::vector<std::string> keys;
    for (const FieldInfo& info : fieldInfosOf<R>()) keys.emplace_back(info.key);
    return keys;
}

// Returns a copy of the first row whose key matches. An unknown key records a failure and gives
// back a default row, so the calling test goes on and may report a second mismatch on that row.
// ADD_FAILURE is used because FAIL returns from the function without a value, which does not
// compile where a FieldInfo is due.
template <class R>
FieldInfo rowOf(std::string_view key) {
    for (const FieldInfo& info : fieldInfosOf<R>()) {
        if (info.key == key) return info;
    }
    ADD_FAILURE() << "no key " << key;
    return {};
}

using Keys = std::vector<std::string>;

// The vectors are compared position by position, so a field that is added, dropped, renamed or
// moved fails here. Reordering a list also reorders the JSON text, and with it the hash pinned in
// the state writer's tests, even when no value has changed.
TEST(StateRecords, FieldListsHoldTheKeysInWritingOrder) {
    EXPECT_EQ(keysOf<Rng>(), (Keys{"state", "inc"}));
    EXPECT_EQ(keysOf<PlayerSlot>(), (Keys{"id", "entity"}));
    // The key "template" belongs to the member template_, since the plain word is reserved in C++.
    // The key and the member name can therefore differ.
    EXPECT_EQ(keysOf<Entity>(), (Keys{"id", "template", "instance", "pos", "facing", "path", "stepCooldown", "sheet",
                                      "interactTarget", "inventory", "combat", "companion", "prisoner", "seat"}));
    EXPECT_EQ(keysOf<CharacterSheet>(),
              (Keys{"level", "xp", "perkPicks", "attributes", "skills", "perks", "background", "worn", "skillPoints",
                    "tagged", "chems", "habits", "dosed", "parched", "bonusHpPercent", "bonusDamagePercent", "name",
                    "look"}));
    EXPECT_EQ(keysOf<PerkHeld>(), (Keys{"perk", "rank"}));
    EXPECT_EQ(keysOf<ChemDose>(), (Keys{"item", "until"}));
    EXPECT_EQ(keysOf<Habit>(), (Keys{"addiction", "item", "lastDose"}));
    EXPECT_EQ(keysOf<CombatState>(), (Keys{"hp", "ap", "hostile", "dead", "corpse", "apPenalty", "bossPhase",
                                           "attacksThisTurn", "hitThisFight", "broken", "fled", "downed"}));
    EXPECT_EQ(keysOf<ObjectState>(), (Keys{"map", "instance", "open", "contents", "unlocked", "personal"}));
    EXPECT_EQ(keysOf<PersonalContents>(), (Keys{"player", "items"}));
    EXPECT_EQ(keysOf<VarValue>(), (Keys{"id", "value"}));
    EXPECT_EQ(keysOf<Conversation>(),
              (Keys{"player", "npc", "dialogue", "node", "chosen", "freeCheckUsed", "with"}));
    EXPECT_EQ(keysOf<GroundItem>(), (Keys{"id", "map", "pos", "stack", "forPlayer", "water"}));
    EXPECT_EQ(keysOf<TradeSession>(), (Keys{"player", "npc"}));
    EXPECT_EQ(keysOf<Battle>(), (Keys{"order", "turn", "round", "aiDelay"}));
    EXPECT_EQ(keysOf<Decal>(), (Keys{"map", "pos", "color", "shape"}));
    EXPECT_EQ(keysOf<QuestProgress>(), (Keys{"quest", "stage", "history"}));
    EXPECT_EQ(keysOf<FactionStanding>(), (Keys{"faction", "value"}));
    EXPECT_EQ(keysOf<PartyMember>(),
              (Keys{"npc", "homeMap", "homeInstance", "entity", "leader", "approval", "status", "prisoner"}));
    EXPECT_EQ(keysOf<NpcState>(), (Keys{"map", "instance", "pos", "facing", "sheet", "inventory", "combat"}));
    EXPECT_EQ(keysOf<TriggerState>(), (Keys{"map", "trigger", "fired", "occupied"}));
    EXPECT_EQ(keysOf<Timer>(), (Keys{"id", "label", "dueDay"}));
    EXPECT_EQ(keysOf<RuleState>(), (Keys{"rule", "lastTrue", "fired", "pendingDay"}));
    EXPECT_EQ(keysOf<Decoration>(), (Keys{"id", "map", "item", "pos", "facing"}));
    EXPECT_EQ(keysOf<Departure>(), (Keys{"player", "exit", "since"}));
    EXPECT_EQ(keysOf<ShipBattle>(),
              (Keys{"ship", "hull", "engines", "guns", "range", "round", "evading", "yielded", "over", "log"}));
    EXPECT_EQ(keysOf<TableState>(), (Keys{"table", "player", "stake", "lastStake", "playing", "marked", "hand",
                                          "dealer", "deck", "die1", "die2", "slot", "lastNet", "log", "hands"}));
    EXPECT_EQ(keysOf<DayPapers>(), (Keys{"day", "lines"}));
    EXPECT_EQ(keysOf<PaperLine>(), (Keys{"section", "text"}));
    // Parts that a default state does not write, such as conversation, battle or table, still have
    // their place here, because the list fixes where they appear once present. The member
    // deathStyleQueue has no key, so it reaches neither the text nor the hash.
    EXPECT_EQ(keysOf<GameState>(),
              (Keys{"schemaVersion", "tick",         "map",          "rng",          "nextEntityId", "players",
                    "entities",      "objects",      "vars",         "conversation", "ground",       "visitedMaps",
                    "nextDropId",    "trade",        "battle",       "gameOver",     "decals",       "quests",
                    "dayOffset",     "clockOffset",  "clockHeld",    "onWorldMap",   "worldPos",     "travelTarget",
                    "travelCell",    "travelCooldown", "charted",    "reputation",   "party",        "npcStates",
                    "triggers",      "timers",       "rules",        "xpPaid",       "upkeepDay",    "ledgerDay",
                    "eventsHappened", "decor",       "nextDecorId",  "departure",    "shipBattle",   "table",
                    "met",           "pendingTalk",  "papers",       "papersUnread"}));
}

// The first three rows are compared whole with a row built up from a default FieldInfo. The later
// lines look at one mark each.
TEST(StateRecords, SampleRowsCarryTheirMarks) {
    FieldInfo stream;
    stream.key = "inc";
    stream.label = "Stream";
    stream.notOverridable = true;
    EXPECT_EQ(rowOf<Rng>("inc"), stream);

    FieldInfo level;
    level.key = "level";
    level.label = "Level";
    level.min = 1;
    EXPECT_EQ(rowOf<CharacterSheet>("level"), level);

    // Worn bonuses carry two marks: omitIfDefault keeps the key out of the JSON of a sheet that
    // has none.
    FieldInfo worn;
    worn.key = "worn";
    worn.label = "Worn bonuses";
    worn.notOverridable = true;
    worn.omitIfDefault = true;
    EXPECT_EQ(rowOf<CharacterSheet>("worn"), worn);

    EXPECT_EQ(rowOf<GameState>("map").refKind, RefKind::Map);
    EXPECT_TRUE(rowOf<GameState>("schemaVersion").notOverridable);
    EXPECT_TRUE(rowOf<Entity>("id").notOverridable);
    EXPECT_EQ(rowOf<VarValue>("id").refKind, RefKind::WorldVariable);
    EXPECT_EQ(rowOf<PerkHeld>("perk").refKind, RefKind::Perk);
    // The lower limit agrees with the default rank of 1, so a default-made perk is already within
    // its range.
    EXPECT_EQ(rowOf<PerkHeld>("rank").min, 1);
    EXPECT_EQ(rowOf<FactionStanding>("faction").refKind, RefKind::Faction);
    EXPECT_EQ(rowOf<PartyMember>("npc").refKind, RefKind::NpcTemplate);
    EXPECT_EQ(rowOf<GameState>("nextDecorId").label, "Next decoration id");
}

// Many of these starting values are not zero, so a member that lost its initializer would be
// caught here. The two generator numbers are those an unseeded Rng starts from, which fixes the
// first draws of a default state.
TEST(StateRecords, DefaultMadeRecordsHoldTheirStartingValues) {
    const GameState state;
    EXPECT_EQ(state.schemaVersion, 1);
    EXPECT_EQ(state.rng, (Rng{0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL}));
    // Ids start at 1 because entity 0 stands for no character in a player slot.
    EXPECT_EQ(state.nextEntityId, 1U);
    EXPECT_EQ(state.nextDropId, 1);
    EXPECT_EQ(state.nextDecorId, 1);
    EXPECT_TRUE(state.deathStyleQueue.empty());

    EXPECT_EQ(Entity{}.facing, Facing::South);
    EXPECT_EQ(NpcState{}.facing, Facing::South);
    EXPECT_EQ(Decoration{}.facing, Facing::South);
    EXPECT_EQ(CharacterSheet{}.level, 1);
    EXPECT_EQ(PerkHeld{}.rank, 1);
    // The braces fill the members by position: hp 1, ap 0, not hostile, not dead, no corpse, and
    // so on down to downed 0. Moving a member in the struct changes what this line compares.
    EXPECT_EQ(CombatState{}, (CombatState{1, 0, false, false, "", 0, 0, 0, false, false, false, 0}));
    EXPECT_EQ(Battle{}.round, 1);
    EXPECT_EQ(GroundItem{}.stack, (KitItem{"", 1}));
    EXPECT_EQ(RuleState{}.pendingDay, -1);
    EXPECT_EQ(ShipBattle{}.range, 2);
    EXPECT_EQ(ShipBattle{}.round, 1);
    // Zero would not do as the default check here: the slot starts at -1, and the writer puts that
    // -1 into the text of a default table.
    EXPECT_EQ(TableState{}.slot, -1);
    EXPECT_EQ(PartyMember{}.status, PartyStatus::Active);
}

TEST(StateRecords, EqualityLooksAtOrderAndPresence) {
    CharacterSheet a, b;
    a.worn = {{"guns", 1}, {"talk", 2}};
    b.worn = {{"talk", 2}, {"guns", 1}};
    EXPECT_FALSE(a == b);  // worn bonuses in another order are another sheet

    // The default of forPlayer must differ from 0, because 0 is a real player id. If the two were
    // equal, an item kept for player 0 would look the same as one open to everyone.
    GroundItem everyone, first;
    first.forPlayer = 0;
    EXPECT_FALSE(everyone == first);  // "for player 0" is not "for everyone"

    // The contents are optional: absent in the first object, present but empty in the second. The
    // writer keeps them apart too, with no "contents" key for the one and an empty array for the
    // other.
    ObjectState untouched, emptied;
    emptied.contents = std::vector<KitItem>{};
    EXPECT_FALSE(untouched == emptied);  // an emptied container is not one never opened
}

}  // namespace
}  // namespace bw
