// The hit chance, each case worked out by hand from the terms: skill, perks, the hit bonus and the
// weapon's accuracy, less range, storm, darkness, cover, the target's defence and armour, held to
// the limits. The field is 12 x 5 of dirt; the shooter is a player's character with 40 in blades
// and a gun of accuracy 10, the target an NPC.
#include "engine/rules/hit_chance.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/state/line_of_sight.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {
namespace {

// Sets up one shooter and one target on an open field and checks the chance as one term after
// another is changed. Shot gives the common start of 40 skill + 10 accuracy = 50 for an adjacent
// target, givePerk and perkOf add perks, and chanceAt moves the target and asks hitChance. The
// state may be left out, and then the party, cover, storm and darkness play no part. The tables
// build a new Shot for each case, while the other tests change one Shot step by step, so the order
// of their lines matters.
PerkEffects perkOf(std::function<void(PerkEffects&)> set) {
    PerkEffects effects;
    set(effects);
    return effects;
}

// A perk has to be in the content and on the sheet, since the sheet holds only the id and rank.
// Rank 1 is the first entry of the perk's ranks. An existing perk with the same id is overwritten.
void givePerk(ContentDB& db, CharacterSheet& sheet, const std::string& id, const PerkEffects& effects) {
    PerkDef perk;
    perk.id = id;
    perk.name = id;
    perk.ranks.push_back(PerkRank{"", "", Condition{}, effects});
    db.perks[id] = perk;
    sheet.perks.push_back(PerkHeld{id, 1});
}

// The field, the shooter and the target; each case of a table builds a fresh one.
struct Shot {
    Shot() : db(std::make_unique<ContentDB>(worldSource())) {
        db->maps["field"] = openMap("field", 12, 5);
        ItemDef& gun = db->items["gun"];
        gun.id = "gun";
        gun.weapon.emplace();
        gun.weapon->skill = "blades";
        gun.weapon->accuracy = 10;
        // Longer than the field is wide, so no case here puts the target beyond the weapon's
        // reach.
        gun.weapon->range = 20;
        // Only defined here; the cases that need the armour put it on the target themselves.
        db->items["plate"].id = "plate";
        db->items["plate"].armor.emplace();
        db->items["plate"].armor->defense = 7;

        state.map = "field";
        // Shooter and target are handed to hitChance directly and never put into the state's
        // entities.
        shooter = actor(1, "", {1, 2});
        shooter.sheet.emplace();
        shooter.sheet->skills = {{"blades", 40}};
        shooter.inventory.emplace();
        shooter.inventory->weapon = "gun";
        shooter.combat.emplace();
        target = actor(2, "bandit", {2, 2});
        target.sheet.emplace();
        target.inventory.emplace();
        target.combat.emplace();
    }

    // The target stays at the new cell afterwards. Without the state a null pointer is passed,
    // which hitChance has to accept.
    std::int32_t chanceAt(TilePos at, bool withState = true) {
        target.pos = at;
        return hitChance(*db, shooter, target, withState ? &state : nullptr);
    }

    std::unique_ptr<ContentDB> db;
    GameState state;
    Entity shooter;
    Entity target;
};

TEST(HitChance, SumsTheTermsOfShooterAndTarget) {
    struct Case {
        std::string name;
        std::function<void(Shot&)> set;
        TilePos at;
        std::int32_t expected;
    };
    // Only cells past the first cost range: (6, 2) is 5 away, so 50 - 4 * 4 = 34, and (4, 2) is 3
    // away, so 50 - 5 - 2 * 10 = 25. Armour and perk take 7 + 3 from 50. When the floor 60 is
    // above the ceiling 40, the floor is tested first: 34 gives 60, but 80 passes it and is cut to
    // 40. std::clamp has no defined result for such limits, so it can't simply take over here.
    const std::vector<Case> cases = {
        {"skill and accuracy, adjacent", [](Shot&) {}, {2, 2}, 50},
        {"diagonal neighbour is still adjacent", [](Shot&) {}, {2, 3}, 50},
        {"five cells cost four steps of 4", [](Shot&) {}, {6, 2}, 34},
        {"hit bonus and a steeper range", [](Shot& t) { t.db->config.combat.hitBonus = -5; t.db->config.combat.rangePenalty = 10; }, {4, 2}, 25},
        {"perk hit chance",
         [](Shot& t) { givePerk(*t.db, *t.shooter.sheet, "aim", perkOf([](PerkEffects& e) { e.hitChance = 6; })); }, {2, 2}, 56},
        {"target's perk defence and worn armour",
         [](Shot& t) {
             givePerk(*t.db, *t.target.sheet, "dodge", perkOf([](PerkEffects& e) { e.defense = 3; }));
             t.target.inventory->armor = "plate";
         }, {2, 2}, 40},
        {"armour in the weapon slot counts for nothing", [](Shot& t) { t.target.inventory->weapon = "plate"; }, {2, 2}, 50},
        {"no sheet: no skill and no perks",
         [](Shot& t) {
             // The perk is given before the sheet is dropped, because givePerk needs a sheet to
             // write to. Only the gun's accuracy of 10 is left.
             givePerk(*t.db, *t.shooter.sheet, "aim", perkOf([](PerkEffects& e) { e.hitChance = 6; }));
             t.shooter.sheet.reset();
         }, {2, 2}, 10},
        {"below the floor", [](Shot& t) { t.db->config.combat.hitBonus = -100; }, {2, 2}, 5},
        {"above the ceiling", [](Shot& t) { t.db->config.combat.hitBonus = 100; }, {2, 2}, 95},
        {"a floor above the ceiling wins for a low sum",
         [](Shot& t) { t.db->config.combat.minHitChance = 60; t.db->config.combat.maxHitChance = 40; }, {6, 2}, 60},
        {"a floor above the ceiling, a high sum takes the ceiling",
         [](Shot& t) { t.db->config.combat.minHitChance = 60; t.db->config.combat.maxHitChance = 40; t.db->config.combat.hitBonus = 30; }, {2, 2}, 40},
    };
    for (const Case& c : cases) {
        Shot fresh;
        c.set(fresh);
        EXPECT_EQ(fresh.chanceAt(c.at), c.expected) << c.name;
        // The terms of this table don't depend on the state, so both calls must agree. This also
        // shows that the plain field adds no cover, storm or darkness of its own.
        EXPECT_EQ(fresh.chanceAt(c.at, false), c.expected) << c.name << " (without a state)";
    }
}

TEST(HitChance, LoneBonusOnlyForAPlayerWithNobodyAlong) {
    Shot shot;
    ContentDB& db = *shot.db;
    GameState& state = shot.state;
    Entity& shooter = shot.shooter;
    // The bonus is worth 50 + 7 = 57 while it holds.
    givePerk(db, *shooter.sheet, "loner", perkOf([](PerkEffects& e) { e.loneHit = 7; }));
    EXPECT_EQ(shot.chanceAt({2, 2}), 57);
    EXPECT_EQ(shot.chanceAt({2, 2}, false), 50) << "without a state there is no party to ask";

    PartyMember member;
    member.npc = "warden";
    // The member stays in the party list, so the rule has to look at the status and not at whether
    // the list is empty.
    member.status = PartyStatus::Left;
    state.party.push_back(member);
    EXPECT_EQ(shot.chanceAt({2, 2}), 57) << "members who are away leave the player alone";
    state.party.back().status = PartyStatus::Active;
    EXPECT_EQ(shot.chanceAt({2, 2}), 50);

    // The active member has to go first, or it would be enough to explain the missing bonus.
    state.party.clear();
    shooter.companion = true;
    EXPECT_EQ(shot.chanceAt({2, 2}), 50) << "a companion never fights alone";
}

TEST(HitChance, AimedAddsTheZoneToTheHeldChance) {
    Shot shot;
    std::unique_ptr<ContentDB>& db = shot.db;
    GameState& state = shot.state;
    Entity& shooter = shot.shooter;
    Entity& target = shot.target;
    BodyZone head;
    head.hitModifier = -30;
    db->config.combat.hitBonus = 60;  // 110 held to 95
    // The zone applies to the chance already held to the limits: 95 - 30 = 65, where the raw sum
    // would give 110 - 30 = 80.
    EXPECT_EQ(aimedHitChance(*db, shooter, target, head, &state), 65);
    head.hitModifier = 20;
    // The result is held to the limits a second time: 95 + 20 = 115 comes back as 95.
    EXPECT_EQ(aimedHitChance(*db, shooter, target, head, &state), 95);
    db->config.combat.hitBonus = -100;
    head.hitModifier = -10;
    // The low end works the same way: 50 - 100 is raised to 5, then 5 - 10 = -5 is raised to 5
    // again.
    EXPECT_EQ(aimedHitChance(*db, shooter, target, head, nullptr), 5);
}

// The cell that covers a target is its neighbour toward the shooter, diagonal when both axes differ.
TEST(HitChance, CoverIsTheCellBesideTheTargetTowardTheShooter) {
    struct Case {
        std::string name;
        std::vector<std::string> walls;
        std::vector<ObjectPlacement> objects;
        TilePos shooterAt;
        TilePos targetAt;
        bool cover;
    };
    // One row without walls, as wide as the field, so the rows of each case line up with its
    // columns.
    const std::string open(12, '.');
    // For a shooter at (1, 2) and a target at (6, 2) the covering cell is (5, 2). From (2, 4) to
    // (6, 1) it is one step back on both axes, again (5, 2), so the wall at (5, 0) doesn't count.
    // The last case puts two objects on that cell: the rug comes first and must not end the search
    // before the barrel is found.
    const std::vector<Case> cases = {
        {"a wall beside the target", {open, open, ".....#......", open, open}, {}, {1, 2}, {6, 2}, true},
        {"a wall behind the target", {open, open, ".......#....", open, open}, {}, {1, 2}, {6, 2}, false},
        {"adjacent: the cell toward the shooter is the shooter's own", {open, open, ".#..........", open, open}, {}, {1, 2}, {2, 2}, false},
        {"diagonal: the diagonal neighbour", {".....#......", open, open, open, open}, {}, {2, 4}, {6, 1}, false},
        {"diagonal: the diagonal neighbour covers", {open, open, ".....#......", open, open}, {}, {2, 4}, {6, 1}, true},
        {"a walls-layer fence lets walkers by", {open, open, ".....f......", open, open}, {}, {1, 2}, {6, 2}, false},
        {"a barrel covers", {}, {placed("b", "barrel", {5, 2})}, {1, 2}, {6, 2}, true},
        {"a rug does not", {}, {placed("r", "rug", {5, 2})}, {1, 2}, {6, 2}, false},
        {"a closed door does not", {}, {placed("d", "door", {5, 2})}, {1, 2}, {6, 2}, false},
        {"an open door does not", {}, {placed("g", "gate", {5, 2})}, {1, 2}, {6, 2}, false},
        {"an unknown object does not", {}, {placed("x", "nothing_here", {5, 2})}, {1, 2}, {6, 2}, false},
        {"a rug under a barrel: the barrel covers", {}, {placed("r", "rug", {5, 2}), placed("b", "barrel", {5, 2})}, {1, 2}, {6, 2}, true},
    };
    for (const Case& c : cases) {
        Shot fresh;
        MapDoc field = openMap("field", 12, 5);
        field.layers.walls = c.walls;
        field.objects = c.objects;
        fresh.db->maps["field"] = field;
        // A set penalty makes the covered and the open chance differ by a known amount.
        fresh.db->config.combat.coverPenalty = 20;
        fresh.shooter.pos = c.shooterAt;
        fresh.target.pos = c.targetAt;
        // The rule is asked directly first, then through the chance, so a failure shows whether
        // the cover or the sum is wrong.
        EXPECT_EQ(hasCover(fresh.state, *fresh.db, fresh.shooter, fresh.target), c.cover) << c.name;
        const std::int64_t d = chebyshevDistance(c.shooterAt, c.targetAt);
        // The range cost alone: at distance 5 this is 50 - 16 = 34, or 14 behind cover. The
        // diagonal cases are max(4, 3) = 4 apart, so 50 - 12 = 38.
        const std::int32_t plain = 50 - static_cast<std::int32_t>(d - 1) * 4;
        EXPECT_EQ(hitChance(*fresh.db, fresh.shooter, fresh.target, &fresh.state), plain - (c.cover ? 20 : 0)) << c.name;
        // Without a state there is no current map to look for cover on, so even the covered cases
        // give the plain chance.
        EXPECT_EQ(hitChance(*fresh.db, fresh.shooter, fresh.target, nullptr), plain) << c.name;
    }
}

TEST(HitChance, StormCostsOnlyPastOneCell) {
    Shot shot;
    std::unique_ptr<ContentDB>& db = shot.db;
    GameState& state = shot.state;
    WeatherRules& weather = db->config.weather;
    // With chance 100 and earliest and latest start both 0, nothing about the storm is left to the
    // dice.
    weather.stormChance = 100;
    weather.stormEarliest = 0;
    weather.stormLatest = 0;
    weather.stormLength = 100;
    weather.hitPenalty = 15;
    state.dayOffset = 1;  // storms never blow on the first day
    // Stops the test here if no storm blows, since the numbers below would then say nothing about
    // its cost.
    ASSERT_TRUE(state.isStormNow(*db));
    EXPECT_EQ(shot.chanceAt({2, 2}), 50);
    // (3, 3) is 2 cells from the shooter, so it pays one range step, 50 - 4 = 46, and then the
    // storm's 15.
    EXPECT_EQ(shot.chanceAt({3, 3}), 46 - 15);
    EXPECT_EQ(shot.chanceAt({3, 3}, false), 46);
    // The map id is still "field", so the flag alone has to switch the storm's cost off.
    state.onWorldMap = true;
    EXPECT_EQ(shot.chanceAt({3, 3}), 46);
}

// Lamps are lit from light 200 on; the whole day of the test is at 250.
TEST(HitChance, DarknessOutdoorsAtNightAwayFromLights) {
    // The cases that expect light rest on this, so the test stops if the lamp template gives none.
    // The temporary Shot lives until the end of the statement, which keeps the found object valid.
    ASSERT_TRUE(Shot().db->findObject("lamp")->light);
    struct Case {
        std::string name;
        std::function<void(ContentDB&, GameState&)> set;
        bool dark;
    };
    // Distances are measured to the target at (6, 2), with a reach of 3: the lamp at (9, 4) is
    // max(3, 2) = 3 away and lights it, the one at (10, 4) is 4 away and doesn't. The objects and
    // decorations keep clear of (5, 2), where a barrel would give cover and blur the result. The
    // daylight case uses 199, just under the limit.
    const std::vector<Case> cases = {
        {"no light near", [](ContentDB&, GameState&) {}, true},
        {"a lamp three cells off lights it",
         [](ContentDB& db, GameState&) { db.maps["field"].objects = {placed("l", "lamp", {9, 4})}; }, false},
        {"a lamp four cells off does not",
         [](ContentDB& db, GameState&) { db.maps["field"].objects = {placed("l", "lamp", {10, 4})}; }, true},
        {"a barrel is no light",
         [](ContentDB& db, GameState&) { db.maps["field"].objects = {placed("b", "barrel", {6, 2})}; }, true},
        {"a lantern set down as a decoration",
         [](ContentDB& db, GameState& state) {
             // The light is found by way of the decoration's item, whose decor names the lamp
             // object; the item itself carries none.
             db.items["lantern"].id = "lantern";
             db.items["lantern"].decor = "lamp";
             state.decor.push_back(Decoration{1, "field", "lantern", {7, 3}, Facing::South});
         }, false},
        {"a decoration on another map",
         [](ContentDB& db, GameState& state) {
             db.items["lantern"].id = "lantern";
             db.items["lantern"].decor = "lamp";
             state.decor.push_back(Decoration{1, "wells", "lantern", {7, 3}, Facing::South});
         }, true},
        {"indoors the lamps are always lit", [](ContentDB& db, GameState&) { db.maps["field"].indoors = true; }, false},
        {"daylight", [](ContentDB& db, GameState&) { db.config.dayCycle = {DayCycleKey{0, "", 199}}; }, false},
        {"no penalty configured", [](ContentDB& db, GameState&) { db.config.combat.darkPenalty = 0; }, false},
        {"on the survey map", [](ContentDB&, GameState& state) { state.onWorldMap = true; }, false},
        {"a map the content lacks", [](ContentDB&, GameState& state) { state.map = "nowhere"; }, false},
    };
    for (const Case& c : cases) {
        Shot fresh;
        fresh.db->config.combat.darkPenalty = 12;
        fresh.db->config.combat.litRange = 3;
        // A single key holds the light at one value for the whole day, so the clock of the state
        // doesn't matter.
        fresh.db->config.dayCycle = {DayCycleKey{0, "", 250}};
        // Runs after the defaults, so a case can replace the penalty or the day cycle.
        c.set(*fresh.db, fresh.state);
        EXPECT_EQ(fresh.state.isDarkAt(*fresh.db, {6, 2}), c.dark) << c.name;
        // The survey map and the unknown map are checked by isDarkAt alone.
        if (fresh.state.map == "field" && !fresh.state.onWorldMap) {
            // (6, 2) is 5 cells away, so 50 - 16 = 34 in the light and 34 - 12 = 22 in the dark.
            EXPECT_EQ(fresh.chanceAt({6, 2}), 34 - (c.dark ? 12 : 0)) << c.name;
            // An adjacent target pays nothing even in the dark cases, the same exception the storm
            // makes.
            EXPECT_EQ(fresh.chanceAt({2, 2}), 50) << c.name << ": never next to the shooter";
        }
    }
}

}  // namespace
}  // namespace bw::test
