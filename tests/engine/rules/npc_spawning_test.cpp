// NPC spawning: placements that show get entities with fresh ids, placements that stop showing
// store theirs, stored records come back as they were, the party and the crew map decide who may
// appear, and spawned NPCs grow toward the best player's level.
#include "engine/rules/npc_spawning.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/rules/combat_values.hpp"
#include "engine/state/npc_storage.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {
namespace {

// The largest 32-bit level. The extreme cases below use it to make the level gap, the percent and
// the skill gain overflow if they were multiplied in 32 bits.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Sheets keep skills as an ordered list and the tests compare whole lists, so the helper fixes the
// order: blades first, then locks.
std::vector<IdValue> skills(std::int32_t blades, std::int32_t locks) { return {{"blades", blades}, {"locks", locks}}; }

// The gain is the gap to the top level times the percent, divided by 100 and rounded down. From
// level 3 toward 10 at 50 percent that is 7 x 50 / 100 = 3, so the level becomes 6. Each skill
// above 0 then gains 3 x 2 = 6, so blades go from 30 to 36.
TEST(ScaleNpcLevel, GrowsWholeLevelsAndCapsSkills) {
    struct Case {
        const char* name;
        // The sheet's starting level, the percent of the gap to close, the level to grow toward
        // and the skill points gained per level, in the order the call below needs them after the
        // sheet.
        std::int32_t level, percent, top, perLevel;
        std::int32_t levelAfter;
        std::vector<IdValue> skillsBefore, skillsAfter;
    };
    // The cap of 95 also pulls down a skill that started higher: 98 ends at 95 in the first case.
    // It applies only when a level is gained. The last case has a percent far beyond 100 and still
    // ends exactly at the top level, not past it.
    const std::vector<Case> cases = {
        {"half the way: 350 / 100 levels", 3, 50, 10, 2, 6, skills(30, 98), skills(36, 95)},
        {"skills at 0 or below stay", 3, 50, 10, 2, 6, skills(0, -4), skills(0, -4)},
        {"less than one level", 3, 10, 10, 2, 3, skills(30, 5), skills(30, 5)},
        {"no scaling", 3, 0, 10, 2, 3, skills(30, 5), skills(30, 5)},
        {"not below the players", 10, 100, 10, 2, 10, skills(30, 5), skills(30, 5)},
        {"the whole way", 1, 100, kMax, 10, kMax, skills(1, 5), skills(95, 95)},
        {"content past the checked range", 1, kMax, kMax, kMax, kMax, skills(1, 5), skills(95, 95)},
    };
    for (const Case& c : cases) {
        CharacterSheet sheet;
        sheet.level = c.level;
        // An attribute with a value of its own, there to show that growing changes the level and
        // the skills and leaves attributes as they were.
        sheet.attributes = {{"grit", 7}};
        sheet.skills = c.skillsBefore;
        scaleNpcLevel(sheet, c.percent, c.top, c.perLevel);
        EXPECT_EQ(sheet.level, c.levelAfter) << c.name;
        EXPECT_EQ(sheet.skills, c.skillsAfter) << c.name;
        EXPECT_EQ(sheet.attributes, (std::vector<IdValue>{{"grit", 7}})) << c.name;
    }
}

// The yard: the warden Osk and the deckhand Ada (a companion template), and a placement of a
// template the content lacks; player 0's character, entity 1, at level 1.
class SpawnMapNpcs : public ::testing::Test {
protected:
    SpawnMapNpcs() : db(worldSource()) {
        MapDoc yard = openMap("yard", 8, 4);
        yard.npcs = {npcAt("osk", "warden", {4, 2}), npcAt("ada", "deckhand", {5, 2}), npcAt("x", "ghost", {6, 2})};
        db.maps["yard"] = yard;
        // The deckhand is a copy of the warden, so both start at level 3 with the same skills, and
        // differences between Osk and Ada come from the fields changed below or from the party.
        NpcTemplate deckhand = *db.findNpcTemplate("warden");
        deckhand.id = "deckhand";
        deckhand.companion.emplace();
        // Set so that a test can see the template's flag arrive in the spawned entity's combat
        // record.
        deckhand.hostile = true;
        db.npcTemplates["deckhand"] = deckhand;

        state.map = "yard";
        Entity player = actor(1, "", {0, 0});
        player.sheet.emplace();
        player.inventory.emplace();
        state.entities = {player};
        state.players = {{0, 1}};
        // Must stay above the ids already in use. Spawning then hands out 2 to Osk and 3 to Ada,
        // which the id checks below count on.
        state.nextEntityId = 2;
    }

    // Builds a visible placement with no condition. West is set so that a test can tell that the
    // facing is taken from the placement.
    static NpcPlacement npcAt(std::string id, std::string npcTemplate, TilePos pos) {
        NpcPlacement placement;
        placement.id = std::move(id);
        placement.template_ = std::move(npcTemplate);
        placement.pos = pos;
        placement.facing = Facing::West;
        return placement;
    }

    // Finds an entity by its placement id. The pointer leads into the state's entity list, so it
    // must be fetched again after a spawn, which adds and removes entries. It is null when nobody
    // from that placement is on the map.
    const Entity* npc(const std::string& instance) const {
        for (const Entity& entity : state.entities)
            if (entity.instance == instance) return &entity;
        return nullptr;
    }

    std::vector<std::string> instances() const { return instancesOf(state); }

    // Takes the state as an argument so that tests working on a copy can use it too. The list
    // keeps entity order, and the player shows up in it as an empty string because no placement
    // made that entity.
    static std::vector<std::string> instancesOf(const GameState& game) {
        std::vector<std::string> out;
        for (const Entity& entity : game.entities) out.push_back(entity.instance);
        return out;
    }

    ContentDB db;
    GameState state;
};

TEST_F(SpawnMapNpcs, EachPlacementThatShowsGetsOneEntityFromItsTemplate) {
    spawnMapNpcs(state, db);
    EXPECT_EQ(instances(), (std::vector<std::string>{"", "osk", "ada"})) << "the unknown template is skipped";
    const Entity* osk = npc("osk");
    ASSERT_NE(osk, nullptr);
    EXPECT_EQ(osk->id, 2u);
    EXPECT_EQ(osk->template_, "warden");
    EXPECT_EQ(osk->pos, (TilePos{4, 2}));
    EXPECT_EQ(osk->facing, Facing::West);
    // Stops the test here if a part is absent, since the lines below dereference all three.
    ASSERT_TRUE(osk->sheet && osk->inventory && osk->combat);
    EXPECT_EQ(osk->sheet->level, 3);
    EXPECT_EQ(osk->sheet->skills, skills(30, 5));
    EXPECT_EQ(*osk->inventory, db.findNpcTemplate("warden")->inventory);
    // Builds the combat record anew from the finished entity and compares it whole, so a spawned
    // NPC must start with just what its own sheet and gear give.
    EXPECT_EQ(*osk->combat, makeCombatState(db, *osk, false));
    EXPECT_TRUE(npc("ada")->combat->hostile);
    // Two ids were used, 2 and 3. The skipped ghost placement took none, or the counter would
    // stand at 5.
    EXPECT_EQ(state.nextEntityId, 4u);

    // Running it again on an unchanged state must change nothing: NPCs already on the map are
    // recognised by their placement, so neither a twin nor a new id appears.
    spawnMapNpcs(state, db);
    EXPECT_EQ(instances(), (std::vector<std::string>{"", "osk", "ada"})) << "nobody twice";
    EXPECT_EQ(state.nextEntityId, 4u);
}

TEST_F(SpawnMapNpcs, AHiddenPlacementStoresItsNpcAndShowingAgainRestoresIt) {
    // The placement shows while the player carries at least one letter, so adding and removing
    // that item switches Osk on and off.
    Condition carriesLetter;
    carriesLetter.item = "letter";
    carriesLetter.gte = 1;
    db.maps["yard"].npcs[0].visibleWhen = carriesLetter;
    state.entities[0].inventory->items = {{"letter", 1}};
    spawnMapNpcs(state, db);
    ASSERT_NE(npc("osk"), nullptr);

    // Index 1 is Osk, as the player comes first and placements spawn in their order. The changes
    // below differ from what the template and the placement give, so a fresh spawn couldn't be
    // mistaken for a restored one.
    Entity& osk = state.entities[1];
    osk.pos = {7, 3};
    osk.facing = Facing::North;
    osk.sheet->level = 5;
    osk.inventory->water = 9;
    osk.combat->hp = 2;
    // A copy, not a reference: the next spawn takes Osk out of the list, and the slot then holds
    // someone else.
    const Entity before = osk;

    // Without the letter the condition fails. The spawn must store Osk's present state before
    // removing him, or his moves and wounds would be lost.
    state.entities[0].inventory->items.clear();
    spawnMapNpcs(state, db);
    EXPECT_EQ(instances(), (std::vector<std::string>{"", "ada"}));
    // Records are looked up by map and placement id, not by entity id, as the entity id changes
    // with each return.
    const NpcState* stored = findNpcState(state, "yard", "osk");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->pos, (TilePos{7, 3}));

    state.entities[0].inventory->items = {{"letter", 1}};
    spawnMapNpcs(state, db);
    const Entity* back = npc("osk");
    ASSERT_NE(back, nullptr);
    // Osk had 2 and Ada has 3, so the counter stood at 4 when he came back. Reusing 2 could make
    // something that still refers to the old entity point at the new one.
    EXPECT_EQ(back->id, 4u) << "a fresh id, never the old one";
    EXPECT_EQ(back->pos, before.pos);
    EXPECT_EQ(back->facing, before.facing);
    EXPECT_EQ(back->sheet, before.sheet);
    EXPECT_EQ(back->inventory, before.inventory);
    EXPECT_EQ(back->combat, before.combat);
    EXPECT_NE(findNpcState(state, "yard", "osk"), nullptr) << "the record stays";
}

TEST_F(SpawnMapNpcs, StoredRecordsComeBackAsStoredAndFledOnesNever) {
    state.map = "yard";
    // This actor is never put into the entity list. It only serves as the source for the records,
    // as if an earlier visit had left them.
    Entity stored = actor(0, "osk", {1, 3});
    stored.combat.emplace();
    stored.combat->hp = 4;  // no sheet nor inventory stored: they stay absent
    saveNpcState(state, stored);
    // The same actor is saved a second time under Ada's placement, now as fled. The two records
    // differ only in the placement and that flag, so the flag alone keeps her away.
    stored.instance = "ada";
    stored.combat->fled = true;
    saveNpcState(state, stored);

    spawnMapNpcs(state, db);
    EXPECT_EQ(instances(), (std::vector<std::string>{"", "osk"}));
    EXPECT_EQ(npc("osk")->pos, (TilePos{1, 3}));
    EXPECT_EQ(npc("osk")->combat->hp, 4);
    // A fresh warden would have both parts, as the first spawning test shows. Their absence proves
    // that the template doesn't fill gaps in a stored record.
    EXPECT_FALSE(npc("osk")->sheet.has_value());
    EXPECT_FALSE(npc("osk")->inventory.has_value());
}

// Osk's template is no companion, so he appears in each case. Ada's depends on her party entry:
// with none she shows unless this is the crew map, and with one she shows only if it is Dismissed
// and its home names both this map and this placement.
TEST_F(SpawnMapNpcs, ThePartyAndTheCrewMapDecideWhoAppears) {
    struct Case {
        const char* name;
        bool crewMap;
        std::optional<PartyStatus> status;
        std::string homeMap, homeInstance;
        bool adaShows;
    };
    const std::vector<Case> cases = {
        {"never recruited, anywhere", false, std::nullopt, "", "", true},
        {"never recruited, on the crew map", true, std::nullopt, "", "", false},
        {"walks with the party", false, PartyStatus::Active, "yard", "ada", false},
        {"left", false, PartyStatus::Left, "yard", "ada", false},
        {"dead", false, PartyStatus::Dead, "yard", "ada", false},
        {"dismissed, home here", false, PartyStatus::Dismissed, "yard", "ada", true},
        {"dismissed, home here on the crew map", true, PartyStatus::Dismissed, "yard", "ada", true},
        {"dismissed to another placement", true, PartyStatus::Dismissed, "yard", "osk", false},
        {"dismissed to another map", false, PartyStatus::Dismissed, "wells", "ada", false},
    };
    for (const Case& c : cases) {
        // Each case spawns into its own copy, so a party entry or an NPC from one case can't reach
        // the next. The content is shared, which is why the crew map is set anew every time.
        GameState game = state;
        db.config.crewMap = c.crewMap ? "yard" : "";
        // A case without a status adds no entry at all, which is what never recruited means to the
        // spawning code.
        if (c.status) game.party.push_back(PartyMember{"deckhand", c.homeMap, c.homeInstance, 0, 0, 0, *c.status});
        spawnMapNpcs(game, db);
        std::vector<std::string> expected = {"", "osk"};
        if (c.adaShows) expected.push_back("ada");
        EXPECT_EQ(instancesOf(game), expected) << c.name;
    }
}

// Ada walked out once and was recruited again from another of her placements: the old entry stays
// gone, and the new one says whether she waits at home.
TEST_F(SpawnMapNpcs, ACompanionRecruitedAgainIsJudgedByItsNewerEntry) {
    struct Case {
        const char* name;
        PartyStatus now;
        bool adaShows;
    };
    const std::vector<Case> cases = {
        {"dismissed home here", PartyStatus::Dismissed, true},
        {"walks with the party", PartyStatus::Active, false},
        {"gone again", PartyStatus::Left, false},
    };
    for (const Case& c : cases) {
        // Both entries name the same template, the older one first. Judged by the first match, Ada
        // would count as gone in all three cases and the dismissed one would fail.
        GameState game = state;
        game.party = {PartyMember{"deckhand", "wells", "ada_2", 0, 0, 0, PartyStatus::Left},
                      PartyMember{"deckhand", "yard", "ada", 0, 0, 0, c.now}};
        spawnMapNpcs(game, db);
        std::vector<std::string> expected = {"", "osk"};
        if (c.adaShows) expected.push_back("ada");
        EXPECT_EQ(instancesOf(game), expected) << c.name;
    }
}

// In battle the placements of Osk and Ada are left alone, although both would show on a quiet map.
// The one change is that entity 6 goes, because its party entry says Left, while entity 5, still
// Active, stays.
TEST_F(SpawnMapNpcs, DuringABattleOnlyCompanionsNoLongerWithThePartyLeave) {
    Entity walking = actor(5, "", {1, 1});
    walking.companion = true;
    Entity gone = actor(6, "", {2, 1});
    gone.companion = true;
    state.entities.push_back(walking);
    state.entities.push_back(gone);
    // The fourth field is the entity id that links a member to its body on the map: 5 walks along,
    // 6 has left.
    state.party = {PartyMember{"deckhand", "yard", "ada", 5, 0, 0, PartyStatus::Active},
                   PartyMember{"warden", "yard", "osk", 6, 0, 0, PartyStatus::Left}};
    state.battle.emplace();
    spawnMapNpcs(state, db);
    std::vector<std::uint32_t> ids;
    for (const Entity& entity : state.entities) ids.push_back(entity.id);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 5}));
    // The companion that left has no placement id, so nothing may be filed for it.
    EXPECT_TRUE(state.npcStates.empty());
}

// Player 0 is at level 1 and the second player at 10, so the NPCs must measure against 10. Against
// player 0, Osk at level 3 would not grow at all.
TEST_F(SpawnMapNpcs, SpawnedNpcsGrowTowardTheBestPlayer) {
    Entity second = actor(7, "", {0, 1});
    second.sheet.emplace();
    second.sheet->level = 10;
    state.entities.push_back(second);
    state.players.push_back({1, 7});
    // Entity 7 was added by hand, so the counter has to move past it before anyone spawns.
    state.nextEntityId = 8;
    db.npcTemplates["deckhand"].fixedLevel = true;
    struct Case {
        const char* name;
        std::int32_t mapPercent, configPercent;
        std::int32_t oskLevel;
        std::vector<IdValue> oskSkills;
    };
    // A map percent of -1 hands the choice to the configuration, while 0 is a real value that
    // means no growth. With 100 percent Osk gains 7 levels and 14 points in each skill: 30 becomes
    // 44 and 5 becomes 19.
    const std::vector<Case> cases = {
        {"the map's percent", 50, 100, 6, skills(36, 11)},
        {"the map's 0 turns it off", 0, 100, 3, skills(30, 5)},
        {"the configuration's", -1, 100, 10, skills(44, 19)},
        {"none anywhere", -1, 0, 3, skills(30, 5)},
    };
    for (const Case& c : cases) {
        GameState game = state;
        db.maps["yard"].scalePercent = c.mapPercent;
        db.config.combat.scalePercent = c.configPercent;
        spawnMapNpcs(game, db);
        const Entity* osk = nullptr;
        const Entity* ada = nullptr;
        for (const Entity& entity : game.entities) {
            if (entity.instance == "osk") osk = &entity;
            if (entity.instance == "ada") ada = &entity;
        }
        ASSERT_TRUE(osk && ada) << c.name;
        EXPECT_EQ(osk->sheet->level, c.oskLevel) << c.name;
        EXPECT_EQ(osk->sheet->skills, c.oskSkills) << c.name;
        EXPECT_EQ(ada->sheet->level, 3) << c.name << ": a fixed level never grows";
        // The expected hp comes from the entity as it stands after growing. The combat record
        // therefore has to be built after the level is raised, not before.
        EXPECT_EQ(osk->combat->hp, makeCombatState(db, *osk, false).hp) << c.name << ": hp of the grown sheet";
    }
}

}  // namespace
}  // namespace bw::test
