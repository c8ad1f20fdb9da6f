// Character creation and advancement: every refusal in its place in the order, what a background,
// points, tags and traits add up to, and the growth and cap of skills and perks.
#include "engine/sim/party/character_commands.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "engine/rules/character_sheets.hpp"
#include "tests/engine/rules/combat_fixture.hpp"
#include "tests/engine/sim/sim_fixture.hpp"

namespace bw::test {
namespace {

// Id and name are the same, so a refusal such as "no such coat" reads alike whichever of the two
// it quotes.
LookGroup lookGroup(const char* id, std::vector<LookOption> options) {
    LookGroup group;
    group.id = id;
    group.name = id;
    group.options = std::move(options);
    return group;
}

// Grit and wits 1..10 at 5, blades 10 and locks 5 (the sample's stats); two backgrounds, two look
// groups, three traits of which two exclude each other.
std::unique_ptr<ContentDB> creationGame() {
    auto db = combatGame();
    GameConfig& config = db->config;
    Background scav;
    scav.id = "scav";
    scav.name = "Scavenger";
    scav.attributes = {{"grit", 2}};
    scav.skills = {{"locks", 5}};
    scav.items = {{"knife", 1}, {"canteen", 2}};
    scav.water = 3;
    scav.wear = {"knife", "canteen"};  // a canteen has no slot and stays in the pack
    Background nomad;
    nomad.id = "nomad";
    // Scav has to stay first: a later test changes backgrounds[0] and counts on validCreation
    // picking that one.
    config.backgrounds = {scav, nomad};
    config.progression.attributePoints = 2;
    config.progression.tagCount = 2;
    config.progression.tagBonus = 15;
    config.progression.tagGrowth = 2;
    config.progression.skillCap = 40;
    // Only perks listed here may be picked as traits. Steady_hand is a perk of the sample, yet
    // choosing it at creation gives "no such trait".
    config.progression.traits = {"wiry", "heavy", "lucky"};
    config.progression.traitCount = 2;
    config.playerLook.groups = {lookGroup("hair", {{"short", "Short"}, {"long", "Long"}}),
                                lookGroup("coat", {{"grey", "Grey"}})};
    // The traits have no effects, so the attribute, skill and hp sums in the tests come only from
    // the background, points and tags.
    for (const char* id : {"wiry", "heavy", "lucky"}) addPerk(*db, id, PerkEffects{});
    db->perks["wiry"].name = "Wiry";
    // Only wiry names the exclusion. Heavy and lucky go together, which is why validCreation can
    // take both.
    db->perks["wiry"].exclusiveWith = {"heavy"};
    db->config.combat.hpBase = 10;
    db->config.combat.hpPerConstitution = 2;
    return db;
}

// Accepted as it stands, so each refusal case changes only what it needs and any refusal comes
// from that change.
CreateCharacter validCreation() {
    CreateCharacter command;
    command.background = "scav";
    command.attributes = {{"grit", 3}, {"wits", -1}};  // +3 and -1 spend exactly the 2 points
    command.tagged = {"blades"};
    command.name = "Ash";
    // One option for each look group, in the order of the config: hair first, then coat.
    command.look = {"long", "grey"};
    // Listed against id order on purpose, so that the sorted perks on the finished sheet show the
    // sorting.
    command.traits = {"lucky", "heavy"};
    return command;
}

TEST(CreateCharacter, EachRefusalInItsPlaceAndTheStateUntouched) {
    auto db = creationGame();
    struct Case {
        const char* expected;  // empty: accepted
        std::function<void(CreateCharacter&, GameState&)> change;
    };
    // Several cases break more than one rule, and the first check wins. Grit 6 is out of range (5
    // + 6 = 11) and also costs more than 2 points, but the range is named. Three tags with blades
    // twice count as too many before the double is seen, and three traits holding an excluded pair
    // are likewise refused for their number. Wits may fall to 5 - 4 = 1, the bottom of its range,
    // but not to 0.
    const std::vector<Case> cases = {
        {"", [](CreateCharacter&, GameState&) {}},
        {"player has no character sheet", [](CreateCharacter&, GameState& s) { s.entities[0].sheet.reset(); }},
        {"player has no character sheet", [](CreateCharacter&, GameState& s) { s.players.clear(); }},
        {"already chosen", [](CreateCharacter& c, GameState& s) { sheetOf(s).background = "nomad"; c.background = "x"; }},
        {"no such background", [](CreateCharacter& c, GameState&) { c.background = "pilot"; }},
        {"no such attribute", [](CreateCharacter& c, GameState&) { c.attributes.push_back({"luck", 0}); }},
        {"Grit out of range", [](CreateCharacter& c, GameState&) { c.attributes = {{"grit", 6}}; }},
        {"Wits out of range", [](CreateCharacter& c, GameState&) { c.attributes = {{"wits", -5}}; }},
        {"", [](CreateCharacter& c, GameState&) { c.attributes = {{"wits", -4}}; }},
        {"too many attribute points", [](CreateCharacter& c, GameState&) { c.attributes = {{"grit", 2}, {"wits", 1}}; }},
        {"too many tagged skills", [](CreateCharacter& c, GameState&) { c.tagged = {"blades", "locks", "blades"}; }},
        {"", [](CreateCharacter& c, GameState&) { c.name = std::string(20, 'a'); }},
        {"name too long", [](CreateCharacter& c, GameState&) { c.name = std::string(21, 'a'); }},
        {"", [](CreateCharacter& c, GameState&) { c.name.clear(); }},
        {"name has a character that won't print", [](CreateCharacter& c, GameState&) { c.name = "Ren\xc3\xa9"; }},
        {"name has a character that won't print", [](CreateCharacter& c, GameState&) { c.name = "{player}"; }},
        {"name has a character that won't print", [](CreateCharacter& c, GameState&) { c.name = "a\tb"; }},
        {"look doesn't match config.playerLook", [](CreateCharacter& c, GameState&) { c.look = {"long"}; }},
        {"no such coat", [](CreateCharacter& c, GameState&) { c.look = {"short", "red"}; }},
        {"", [](CreateCharacter& c, GameState&) { c.look.clear(); }},
        {"no such skill", [](CreateCharacter& c, GameState&) { c.tagged = {"blades", "guns"}; }},
        {"tagged twice", [](CreateCharacter& c, GameState&) { c.tagged = {"blades", "blades"}; }},
        {"too many traits", [](CreateCharacter& c, GameState&) { c.traits = {"lucky", "heavy", "wiry"}; }},
        {"no such trait", [](CreateCharacter& c, GameState&) { c.traits = {"steady_hand"}; }},
        {"trait picked twice", [](CreateCharacter& c, GameState&) { c.traits = {"lucky", "lucky"}; }},
        {"Wiry doesn't go with that", [](CreateCharacter& c, GameState&) { c.traits = {"wiry", "heavy"}; }},
    };
    for (const Case& c : cases) {
        GameState state = gameWithPlayers(*db);
        CreateCharacter command = validCreation();
        c.change(command, state);
        // Taken after the case's own change, so a difference later can only come from the
        // validation, which must leave the state alone.
        const auto before = stateHash(state);
        const CommandVerdict verdict = validateCreateCharacter({state, *db, 0}, command);
        EXPECT_EQ(verdict, *c.expected ? CommandVerdict::refuse(c.expected) : CommandVerdict::accept()) << c.expected;
        EXPECT_EQ(stateHash(state), before) << c.expected;
    }
}

TEST(CreateCharacter, BackgroundPointsTagsTraitsKitAndFullHp) {
    auto db = creationGame();
    GameState state = gameWithPlayers(*db);
    // Heavy is also among the traits picked. The rank 3 already held must survive, neither reset
    // to 1 nor raised.
    sheetOf(state).perks = {{"heavy", 3}};
    kitOf(state).items = {{"canteen", 4}};
    kitOf(state).weapon = "old_blade";
    // Nearly dead beforehand, to show that creation fills hp to the new maximum, worked out with
    // the raised grit.
    state.entities[0].combat->hp = 1;
    const CreateCharacter command = validCreation();
    // The apply step is run only on a command that validation accepted, the same order the
    // commands are meant to be used in.
    ASSERT_TRUE(validateCreateCharacter({state, *db, 0}, command).ok);

    const EventList events = applyCreateCharacter({state, *db, 0}, command);

    EXPECT_EQ(events, (EventList{CharacterCreated{1, "scav"}}));
    const CharacterSheet& sheet = sheetOf(state);
    EXPECT_EQ(sheet.background, "scav");
    EXPECT_EQ(sheet.name, "Ash");
    EXPECT_EQ(sheet.look, (std::vector<std::string>{"long", "grey"}));
    // grit 5 + 2 + 3, wits 5 - 1, locks 5 + 5, blades 10 + the tag's 15
    EXPECT_EQ(sheet.attributes, (std::vector<IdValue>{{"grit", 10}, {"wits", 4}}));
    EXPECT_EQ(sheet.skills, (std::vector<IdValue>{{"blades", 25}, {"locks", 10}}));
    EXPECT_EQ(sheet.tagged, std::vector<std::string>{"blades"});
    EXPECT_EQ(sheet.perks, (std::vector<PerkHeld>{{"heavy", 3}, {"lucky", 1}})) << "held keeps its rank; sorted";
    const Kit& kit = kitOf(state);
    // The knife comes first in the background's list and gets a new entry. Of the two canteens one
    // fills the stack from 4 to 5, and the other starts a new entry after the knife.
    EXPECT_EQ(kit.items, (std::vector<KitItem>{{"canteen", 5}, {"knife", 1}, {"canteen", 1}}));
    EXPECT_EQ(kit.water, 3);
    EXPECT_EQ(kit.weapon, "knife") << "worn from the start, replacing what was there";
    EXPECT_EQ(state.entities[0].combat->hp, 30) << "hpBase 10 + 2 x grit 10";
}

TEST(CreateCharacter, TheRangeTestComesBeforeTheBackgroundAndAnEmptyLookTakesFirstOptions) {
    auto db = creationGame();
    // Put in front so that a skipped group would shift the others if looks were matched by plain
    // position: three groups give only two entries.
    db->config.playerLook.groups.insert(db->config.playerLook.groups.begin(), lookGroup("bare", {}));
    GameState state = gameWithPlayers(*db);
    // A player without an inventory or combat part can still be created; the sheet is filled and
    // there is simply no kit to stock or hp to restore.
    state.entities[0].inventory.reset();
    state.entities[0].combat.reset();
    CreateCharacter command = validCreation();
    command.attributes = {{"grit", 2}};  // 5 + 2 is in range; the background's +4 comes on top
    // Index 0 is scav, the background in the command. Validation looks at 5 + 2 = 7 alone, and the
    // total becomes 5 + 2 + 4 = 11.
    db->config.backgrounds[0].attributes = {{"grit", 4}};
    command.look.clear();
    ASSERT_TRUE(validateCreateCharacter({state, *db, 0}, command).ok);
    applyCreateCharacter({state, *db, 0}, command);
    EXPECT_EQ(sheetOf(state).attributes[0], (IdValue{"grit", 11})) << "past the attribute's max of 10";
    EXPECT_EQ(sheetOf(state).look, (std::vector<std::string>{"short", "grey"})) << "a group without options adds none";
}

TEST(RaiseStat, ChangesAddUpOnEveryEntryAndClamp) {
    std::vector<StatDef> skills(1);
    skills[0].id = "blades";
    skills[0].default_ = 10;
    std::vector<IdValue> values = {{"blades", 4}, {"locks", 1}, {"blades", 9}};
    // The new value is worked out once, from the first entry, and written to every entry with that
    // id: 4 + 3 = 7, then 7 + 2 = 9. Adding to each entry by itself would leave the last one at
    // 14.
    raiseStat(values, skills, {"blades", 3});
    raiseStat(values, skills, {"blades", 2});
    EXPECT_EQ(values, (std::vector<IdValue>{{"blades", 9}, {"locks", 1}, {"blades", 9}})) << "from the first entry";
    std::vector<IdValue> fresh;
    // A missing entry is appended from the stat's default, 10 + 5 = 15. Guns has no definition
    // here, so it starts from 0 and may go negative.
    raiseStat(fresh, skills, {"blades", 5});
    raiseStat(fresh, skills, {"guns", -2});
    EXPECT_EQ(fresh, (std::vector<IdValue>{{"blades", 15}, {"guns", -2}})) << "the default, else 0";
    // 15 + INT_MAX doesn't fit in 32 bits, so the value must stop at INT_MAX.
    raiseStat(fresh, skills, {"blades", INT_MAX});
    EXPECT_EQ(fresh[0].value, INT_MAX);
}

TEST(RaiseSkill, RefusalsInOrder) {
    auto db = creationGame();
    struct Case {
        const char* expected;
        RaiseSkill command;
        std::int32_t points;
        std::int32_t blades;  // base value
        bool sheet;
    };
    // Spending every point held is allowed, while 0 and negative amounts get the same refusal as
    // asking for too many. At the cap of 40, or already past it at 45, no point can be spent.
    const std::vector<Case> cases = {
        {"", {"blades", 3}, 3, 10, true},
        {"player has no character sheet", {"blades", 1}, 3, 10, false},
        {"no such skill", {"guns", 1}, 3, 10, true},
        {"not enough skill points", {"blades", 0}, 3, 10, true},
        {"not enough skill points", {"blades", -1}, 3, 10, true},
        {"not enough skill points", {"blades", 4}, 3, 10, true},
        {"already at the top", {"blades", 1}, 3, 40, true},
        {"already at the top", {"blades", 1}, 3, 45, true},
    };
    for (const Case& c : cases) {
        GameState state = gameWithPlayers(*db);
        sheetOf(state).skillPoints = c.points;
        sheetOf(state).skills[0].value = c.blades;
        // Comes last because the two lines above write to the sheet and need it to be there.
        if (!c.sheet) state.entities[0].sheet.reset();
        EXPECT_EQ(validateRaiseSkill({state, *db, 0}, c.command),
                  *c.expected ? CommandVerdict::refuse(c.expected) : CommandVerdict::accept())
            << c.expected << " " << c.command.points;
    }
}

TEST(RaiseSkill, TaggedSkillsGrowFasterAndTheCapKeepsTheSpend) {
    auto db = creationGame();
    struct Case {
        const char* name;
        bool tagged;
        std::int32_t from, points, expected;
    };
    // Growth is points x 2 for a tagged skill: 10 + 3 x 2 = 16. From 38 the sum would be 44 and
    // stops at 40, yet all 3 points are spent.
    const std::vector<Case> cases = {
        {"untagged: one a point", false, 10, 3, 13},
        {"tagged: growth 2", true, 10, 3, 16},
        {"two below the cap stops at it", true, 38, 3, 40},
    };
    for (const Case& c : cases) {
        GameState state = gameWithPlayers(*db);
        CharacterSheet& sheet = sheetOf(state);
        sheet.skillPoints = 5;
        // Blades is listed twice to check that both entries get the new value, as raiseStat does
        // it.
        sheet.skills = {{"blades", c.from}, {"locks", 5}, {"blades", c.from}};
        if (c.tagged) sheet.tagged = {"blades"};
        const EventList events = applyRaiseSkill({state, *db, 0}, {"blades", c.points});
        // The event carries the value reached, not the gain.
        EXPECT_EQ(events, (EventList{SkillRaised{1, "blades", c.expected}})) << c.name;
        EXPECT_EQ(sheet.skills[0].value, c.expected) << c.name;
        EXPECT_EQ(sheet.skills[2].value, c.expected) << c.name << ": every entry";
        // 5 - 3 = 2 in every case, the capped one included.
        EXPECT_EQ(sheet.skillPoints, 2) << c.name;
    }
    GameState state = gameWithPlayers(*db);
    // With no entry to raise, the skill starts from its default of 5 and is added to the sheet at
    // 6.
    sheetOf(state).skills.clear();
    sheetOf(state).skillPoints = 1;
    applyRaiseSkill({state, *db, 0}, {"locks", 1});
    EXPECT_EQ(sheetOf(state).skills, (std::vector<IdValue>{{"locks", 6}})) << "appended from the default";
}

TEST(PickPerk, RefusalsThenANewPerkGoesInIdOrderAndAgainRaisesItsRank) {
    auto db = creationGame();
    addPerk(*db, "keen", PerkEffects{});
    // A copy of the first rank gives keen a second one with the same terms, so the perk can be
    // picked twice.
    db->perks["keen"].ranks.push_back(db->perks["keen"].ranks[0]);
    GameState state = gameWithPlayers(*db);
    CharacterSheet& sheet = sheetOf(state);
    // Keen sorts between these two, so a perk merely appended at the end would show.
    sheet.perks = {{"heavy", 1}, {"lucky", 1}};

    EXPECT_EQ(validatePickPerk({state, *db, 0}, {"keen"}), CommandVerdict::refuse("no perk pick available"));
    // One pick for each of the two ranks taken below; each apply uses up one, leaving 0 at the
    // end.
    sheet.perkPicks = 2;
    EXPECT_EQ(validatePickPerk({state, *db, 0}, {"nope"}), CommandVerdict::refuse("unknown perk"));
    // The sample's blades is 10, so the perk's own requirement fails even though picks are
    // available.
    EXPECT_FALSE(validatePickPerk({state, *db, 0}, {"steady_hand"}).ok) << "needs blades 20";
    ASSERT_TRUE(validatePickPerk({state, *db, 0}, {"keen"}).ok);

    EXPECT_EQ(applyPickPerk({state, *db, 0}, {"keen"}), (EventList{PerkTaken{1, "keen", 1}}));
    EXPECT_EQ(sheet.perks, (std::vector<PerkHeld>{{"heavy", 1}, {"keen", 1}, {"lucky", 1}}));
    // Holding a perk is no bar to picking it again while it has a rank left.
    ASSERT_TRUE(validatePickPerk({state, *db, 0}, {"keen"}).ok);
    EXPECT_EQ(applyPickPerk({state, *db, 0}, {"keen"}), (EventList{PerkTaken{1, "keen", 2}}));
    // The second pick raises the rank in place, so the entry keeps its position and no double
    // appears.
    EXPECT_EQ(sheet.perks[1], (PerkHeld{"keen", 2}));
    EXPECT_EQ(sheet.perkPicks, 0);

    // A separate state, because `sheet` above refers into the first one.
    GameState noSheet = gameWithPlayers(*db);
    noSheet.entities[0].sheet.reset();
    EXPECT_EQ(validatePickPerk({noSheet, *db, 0}, {"keen"}), CommandVerdict::refuse("player has no character sheet"));
}

}  // namespace
}  // namespace bw::test
