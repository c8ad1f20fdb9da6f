// What every content type's field list can get wrong, checked the same way for each record: a
// document that sets every key reads cleanly into exactly the expected record, `{}` gives the
// default record, and a document of nulls gives one error per field in list order.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/types/npc_template.hpp"
#include "engine/content/types/object_template.hpp"
#include "engine/content/types/palette_file.hpp"
#include "engine/content/types/perk_def.hpp"
#include "engine/content/types/stats_file.hpp"
#include "engine/content/types/tile_def.hpp"
#include "tests/engine/content/types/types_test_support.hpp"

namespace bw {
namespace {

using types_test::kFile;

// Small shared values that the samples embed.
const std::string kConditionJson = R"({"var": "shop_shut", "eq": 1})";
// Has to stay in step with `kConditionJson`: the samples put that text into their documents and
// this value into their expected records.
Condition sampleCondition() {
    Condition c;
    c.var = "shop_shut";
    c.eq = 1;
    return c;
}
// Matches a JSON effects object that holds nothing but `xp`. The samples pass different amounts,
// such as 5 for a boss phase and 50 for the boss's death, so effects read into the wrong place
// would show.
Effects xpEffects(std::int32_t xp) {
    Effects e;
    e.xp = xp;
    return e;
}

// A document setting every key of R away from its default, and the record it must read into.
template <class R>
struct Sample;

// The general template is declared but not defined, so a record type put into the test list
// without a specialization like this one does not compile.
template <>
struct Sample<PaletteColor> {
    // Holds the address of the reader under one common name, which lets the typed tests below call
    // the right reader for whichever record they run on.
    static constexpr auto read = &readPaletteColor;
    static std::string json() { return R"({"role": "rust", "hex": "#aa3300", "note": "old iron"})"; }
    // Filled by position, in the order role, hex, note. The three members are all texts, so their
    // different contents are what would reveal a swap.
    static PaletteColor expected() { return {"rust", "#aa3300", "old iron"}; }
};
// The inner text and the inner expected record both come from the sample of the nested type, so a
// change to that sample reaches both sides at once.
template <>
struct Sample<Palette> {
    static constexpr auto read = &readPalette;
    static std::string json() {
        return R"({"id": "dusk", "name": "Dusk", "colors": [)" + Sample<PaletteColor>::json() + "]}";
    }
    static Palette expected() { return {"dusk", "Dusk", {Sample<PaletteColor>::expected()}}; }
};
template <>
struct Sample<PaletteFile> {
    static constexpr auto read = &readPaletteFile;
    static std::string json() { return R"({"schemaVersion": 2, "palettes": [)" + Sample<Palette>::json() + "]}"; }
    // The version is 2 in the samples that have one, because 1 is the default and would not show
    // whether the key was read.
    static PaletteFile expected() { return {2, {Sample<Palette>::expected()}}; }
};
template <>
struct Sample<StatDef> {
    static constexpr auto read = &readStatDef;
    static std::string json() {
        return R"({"id": "lockpick", "name": "Lockpick", "description": "Opening things.", "min": -5, "max": 10,
                   "default": 3, "minigame": "pick"})";
    }
    // The three numbers are min, max and default. A max of 10 also differs from the value of 100
    // that a stat gets when the key is missing.
    static StatDef expected() { return {"lockpick", "Lockpick", "Opening things.", -5, 10, 3, "pick"}; }
};
template <>
struct Sample<StatsFile> {
    static constexpr auto read = &readStatsFile;
    static std::string json() {
        return R"({"schemaVersion": 2, "attributes": [)" + Sample<StatDef>::json() +
               R"(], "skills": [{"id": "talk", "name": "Talk"}, {"id": "shoot"}]})";
    }
    // The attribute is the complete sample, while the two skills are deliberately short and show
    // that entries of one list are filled independently of each other.
    static StatsFile expected() {
        // Both start as default records, so keys missing from the text, such as max, are expected
        // at their default of 100.
        StatDef talk, shoot;
        talk.id = "talk";
        talk.name = "Talk";
        shoot.id = "shoot";
        return {2, {Sample<StatDef>::expected()}, {talk, shoot}};
    }
};
template <>
struct Sample<TileDef> {
    static constexpr auto read = &readTileDef;
    static std::string json() {
        return R"({"schemaVersion": 2, "id": "mud", "name": "Mud", "blocksMovement": true, "moveCost": 250,
                   "color": "earth.mud", "sprite": "tile.mud", "step": "squelch"})";
    }
    // Both the flag and the cost are moved away from what a tile has by default, which is not
    // blocking and a cost of 100.
    static TileDef expected() { return {2, "mud", "Mud", true, 250, "earth.mud", "tile.mud", "squelch"}; }
};
template <>
struct Sample<LightDef> {
    static constexpr auto read = &readLightDef;
    static std::string json() {
        return R"({"color": "neon.pink", "radius": 96, "additive": true, "strength": 200, "pulseMs": 1500,
                   "pulseDepth": 30, "flicker": 12, "colors": ["neon.blue", "neon.green"], "cycleMs": 400})";
    }
    // Radius, pulse depth and cycle time have defaults that are not zero, namely 48, 50 and 1200,
    // so the sample uses 96, 30 and 400.
    static LightDef expected() { return {"neon.pink", 96, true, 200, 1500, 30, 12, {"neon.blue", "neon.green"}, 400}; }
};
template <>
struct Sample<DoorDef> {
    static constexpr auto read = &readDoorDef;
    static std::string json() { return R"({"startsOpen": true})"; }
    // With a single flag that is false by default, true is the one value that can prove the key
    // was read.
    static DoorDef expected() { return {true}; }
};
template <>
struct Sample<ContainerDef> {
    static constexpr auto read = &readContainerDef;
    static std::string json() {
        return R"({"startsOpen": true, "items": [{"item": "rope", "count": 2}, {"item": "nail"}]})";
    }
    // The nail has no count in the text and is expected as 1, so a missing count means one piece
    // and not none.
    static ContainerDef expected() { return {true, {{"rope", 2}, {"nail", 1}}}; }
};
template <>
struct Sample<SignLine> {
    static constexpr auto read = &readSignLine;
    static std::string json() { return R"({"text": "Closed.", "when": )" + kConditionJson + "}"; }
    // A sign line may carry a condition, and this one does; the sign sample below adds a line
    // without one.
    static SignLine expected() { return {"Closed.", sampleCondition()}; }
};
template <>
struct Sample<SignDef> {
    static constexpr auto read = &readSignDef;
    static std::string json() { return R"({"lines": [)" + Sample<SignLine>::json() + R"(, {"text": "Open."}]})"; }
    // The second line has no `when`, which must give no condition at all. An empty Condition would
    // be a different value and would fail the comparison.
    static SignDef expected() { return {{Sample<SignLine>::expected(), {"Open.", std::nullopt}}}; }
};
template <>
struct Sample<RestDef> {
    static constexpr auto read = &readRestDef;
    static std::string json() { return R"({"hours": 12, "line": "You sleep badly."})"; }
    // The default is 8 hours, so 12 shows that the number came from the text.
    static RestDef expected() { return {12, "You sleep badly."}; }
};
template <>
struct Sample<TaskDef> {
    static constexpr auto read = &readTaskDef;
    static std::string json() {
        return R"({"verb": "Weld", "minigame": "weld", "skill": "repair", "tool": "torch", "seconds": 5, "when": )" +
               kConditionJson + R"(, "effects": {"xp": 10}, "words": {"done": "Sealed.", "quiet": true}})";
    }
    // The text sets two keys of the nested words, so the expected value starts from a default
    // JobText and changes just those two.
    static TaskDef expected() {
        JobText words;
        words.done = "Sealed.";
        words.quiet = true;
        // The order is verb, minigame, skill, tool, seconds, when, effects, words. The 5 seconds
        // differ from the default of 3.
        return {"Weld", "weld", "repair", "torch", 5, sampleCondition(), xpEffects(10), words};
    }
};
template <>
struct Sample<ObjectTemplate> {
    static constexpr auto read = &readObjectTemplate;
    static std::string json() {
        // An object blocks movement by default, so false is the value that proves the key was read
        // here, the reverse of the tile sample.
        return R"({"schemaVersion": 2, "id": "stall", "name": "Stall", "blocksMovement": false, "color": "wood.dark",
                   "door": )" +
               Sample<DoorDef>::json() + R"(, "container": )" + Sample<ContainerDef>::json() + R"(, "sign": )" +
               Sample<SignDef>::json() + R"(, "sprite": "obj.stall", "light": )" + Sample<LightDef>::json() +
               R"(, "spriteOpen": "obj.stall.open", "rest": )" + Sample<RestDef>::json() +
               R"(, "loop": "hum", "loopRange": 12, "loopVolume": 80, "hitch": true, "drillTarget": true,
                   "seat": true, "drifts": true, "task": )" +
               Sample<TaskDef>::json() + "}";
    }
    static ObjectTemplate expected() {
        // Designated initializers have to follow the order in which the struct declares its
        // members, so `spriteOpen` stands before `light` here although the text has them the other
        // way round. Reordering the struct means reordering this list.
        return {.schemaVersion = 2,
                .id = "stall",
                .name = "Stall",
                .blocksMovement = false,
                .color = "wood.dark",
                .door = Sample<DoorDef>::expected(),
                .container = Sample<ContainerDef>::expected(),
                .sign = Sample<SignDef>::expected(),
                .sprite = "obj.stall",
                .spriteOpen = "obj.stall.open",
                .light = Sample<LightDef>::expected(),
                .rest = Sample<RestDef>::expected(),
                .loop = "hum",
                .loopRange = 12,
                .loopVolume = 80,
                .hitch = true,
                .drillTarget = true,
                .seat = true,
                .drifts = true,
                .task = Sample<TaskDef>::expected()};
    }
};
template <>
struct Sample<StatModifier> {
    static constexpr auto read = &readStatModifier;
    static std::string json() { return R"({"attribute": "grit", "skill": "shoot", "amount": -3})"; }
    // A negative amount shows that a modifier can lower a value as well as raise it.
    static StatModifier expected() { return {"grit", "shoot", -3}; }
};
template <>
struct Sample<DeathFlourish> {
    static constexpr auto read = &readDeathFlourish;
    static std::string json() { return R"({"chancePercent": 25, "tier": 2, "shakeAp": 1})"; }
    // The values are chancePercent, tier and shakeAp. Tier 2 is used because 1 is the default.
    static DeathFlourish expected() { return {25, 2, 1}; }
};
template <>
struct Sample<PerkEffects> {
    static constexpr auto read = &readPerkEffects;
    static std::string json() {
        return R"({"statModifiers": [)" + Sample<StatModifier>::json() + R"(], "deathFlourish": )" +
               Sample<DeathFlourish>::json() + R"(, "maxHp": 10, "maxAp": 1, "hitChance": 5, "defense": 4,
                   "damagePercent": 20, "damageSkill": "melee", "apDiscount": 1, "apSkill": "shoot", "xpPercent": 15,
                   "healPercent": 25, "regen": 2, "freeFirstShot": "throw", "freeCheck": "talk", "loneAp": 2,
                   "loneHit": 10, "firstHitHalved": true, "vsBody": "machine", "vsBodyPercent": 50,
                   "vsBodyPierce": true})";
    }
    static PerkEffects expected() {
        // The 21 values are filled by position, in the same order as the keys in the text above. A
        // member inserted in the middle of the struct shifts those behind it, so this list has to
        // be changed together with it.
        return {{Sample<StatModifier>::expected()},
                Sample<DeathFlourish>::expected(),
                10,
                1,
                5,
                4,
                20,
                "melee",
                1,
                "shoot",
                15,
                25,
                2,
                "throw",
                "talk",
                2,
                10,
                true,
                "machine",
                50,
                true};
    }
};
template <>
struct Sample<PerkRank> {
    static constexpr auto read = &readPerkRank;
    static std::string json() {
        return R"({"name": "Steady II", "description": "Steadier.", "requires": )" + kConditionJson +
               R"(, "effects": )" + Sample<PerkEffects>::json() + "}";
    }
    static PerkRank expected() {
        // The condition is required by the rank and the effects are what it gives; both are whole
        // nested records taken from shared samples.
        return {"Steady II", "Steadier.", sampleCondition(), Sample<PerkEffects>::expected()};
    }
};
template <>
struct Sample<PerkDef> {
    static constexpr auto read = &readPerkDef;
    static std::string json() {
        return R"({"schemaVersion": 2, "id": "steady", "name": "Steady", "description": "Hands that don't shake.",
                   "icon": "perk.steady", "category": "identity", "exclusiveWith": ["jittery", "wild"], "ranks": [)" +
               Sample<PerkRank>::json() + R"(, {}]})";
    }
    static PerkDef expected() {
        // The category is Identity because Combat is the default. The second rank is `{}` in the
        // text and must appear as a default rank, not be skipped.
        return {2,
                "steady",
                "Steady",
                "Hands that don't shake.",
                "perk.steady",
                PerkCategory::Identity,
                {"jittery", "wild"},
                {Sample<PerkRank>::expected(), PerkRank{}}};
    }
};
template <>
struct Sample<TraderTaste> {
    static constexpr auto read = &readTraderTaste;
    static std::string json() { return R"({"tag": "scrap", "percent": 80})"; }
    // The default is 50 percent, so 80 has to come from the text.
    static TraderTaste expected() { return {"scrap", 80}; }
};
template <>
struct Sample<CompanionReaction> {
    static constexpr auto read = &readCompanionReaction;
    static std::string json() { return R"({"tag": "theft", "approval": -10, "line": "Put it back."})"; }
    // The approval is negative, which shows that a reaction can cost approval.
    static CompanionReaction expected() { return {"theft", -10, "Put it back."}; }
};
template <>
struct Sample<CompanionDef> {
    static constexpr auto read = &readCompanionDef;
    static std::string json() {
        return R"({"startingApproval": 20, "leaveBelow": -30, "leaveLine": "I'm done.", "reactions": [)" +
               Sample<CompanionReaction>::json() + R"(], "dialogue": "mira_party"})";
    }
    static CompanionDef expected() {
        // The first two numbers are startingApproval and leaveBelow. The second is -30 because -50
        // is what a companion gets without the key.
        return {20, -30, "I'm done.", {Sample<CompanionReaction>::expected()}, "mira_party"};
    }
};
template <>
struct Sample<BossPhase> {
    static constexpr auto read = &readBossPhase;
    static std::string json() {
        return R"({"belowPercent": 25, "weapon": "cleaver", "line": "Enough!", "effects": {"xp": 5}})";
    }
    // A phase starts out with 50 as its belowPercent, so the sample uses 25.
    static BossPhase expected() { return {25, "cleaver", "Enough!", xpEffects(5)}; }
};
template <>
struct Sample<BossDef> {
    static constexpr auto read = &readBossDef;
    static std::string json() {
        return R"({"title": "The Foreman", "phases": [)" + Sample<BossPhase>::json() +
               R"(], "deathLine": "The line stops.", "deathEffects": {"xp": 50}})";
    }
    static BossDef expected() {
        // The phases carry effects of their own with 5 xp, while the 50 here belongs to the death,
        // so the two cannot be mistaken for each other.
        return {"The Foreman", {Sample<BossPhase>::expected()}, "The line stops.", xpEffects(50)};
    }
};
template <>
struct Sample<CaptureDef> {
    static constexpr auto read = &readCaptureDef;
    static std::string json() {
        return R"({"stateVar": "foreman_state", "yieldAtPercent": 20, "mostlyAlivePercent": 75,
                   "yieldLine": "I give up!"})";
    }
    // The two percentages differ, 20 and 75, so binding either key to the other member would fail
    // the comparison.
    static CaptureDef expected() { return {"foreman_state", 20, 75, "I give up!"}; }
};
template <>
struct Sample<NpcTemplate> {
    static constexpr auto read = &readNpcTemplate;
    static std::string json() {
        return R"({"schemaVersion": 2, "id": "foreman", "name": "The Foreman", "description": "Big hands.",
                   "voice": "Short orders.", "color": "skin.ruddy", "sprite": "npc.foreman",
                   "portrait": "face.foreman", "level": 7, "attributes": [{"id": "grit", "value": 8}],
                   "skills": [{"id": "melee", "value": 60}], "faction": "yard", "dialogue": "foreman_talk",
                   "inventory": {"water": 2, "weapon": "cleaver"}, "trader": true, "buys": [)" +
               Sample<TraderTaste>::json() + R"(], "refuses": ["junk"], "barks": ["Back to work.", "Move."],
                   "alwaysTalks": true, "fixedLevel": true, "hostile": true, "aggroRange": 9, "xpValue": 120,
                   "breakAtPercent": 20, "leader": true, "drills": true, "hitSound": "grunt", "deathSound": "thud",
                   "talkSound": "cough", "mumble": "gravel", "body": "human", "blood": "fluid.oil",
                   "companion": )" +
               Sample<CompanionDef>::json() + R"(, "boss": )" + Sample<BossDef>::json() + R"(, "capture": )" +
               Sample<CaptureDef>::json() + "}";
    }
    static NpcTemplate expected() {
        // The members are named in declaration order, which is not the order of the text: `blood`
        // and `body` come early here but late in the JSON. Level 7 and aggro range 9 replace the
        // defaults of 1 and 6.
        return {.schemaVersion = 2,
                .id = "foreman",
                .name = "The Foreman",
                .description = "Big hands.",
                .voice = "Short orders.",
                .color = "skin.ruddy",
                .sprite = "npc.foreman",
                .portrait = "face.foreman",
                .blood = "fluid.oil",
                .body = "human",
                .hitSound = "grunt",
                .deathSound = "thud",
                .talkSound = "cough",
                .mumble = "gravel",
                .level = 7,
                .attributes = {{"grit", 8}},
                .skills = {{"melee", 60}},
                .faction = "yard",
                .dialogue = "foreman_talk",
                .inventory = {{}, 2, "cleaver", "", "", "", {}},
                .trader = true,
                .buys = {Sample<TraderTaste>::expected()},
                .refuses = {"junk"},
                .barks = {"Back to work.", "Move."},
                .alwaysTalks = true,
                .fixedLevel = true,
                .hostile = true,
                .aggroRange = 9,
                .xpValue = 120,
                .breakAtPercent = 20,
                .leader = true,
                .drills = true,
                .companion = Sample<CompanionDef>::expected(),
                .boss = Sample<BossDef>::expected(),
                .capture = Sample<CaptureDef>::expected()};
    }
};

// The fixture holds no state. It exists so that each test below can be made once for each record
// type in `Records`.
template <class R>
class RecordList : public ::testing::Test {};

using Records = ::testing::Types<PaletteFile, Palette, PaletteColor, StatsFile, StatDef, TileDef, LightDef, DoorDef,
                                 ContainerDef, SignDef, SignLine, RestDef, TaskDef, ObjectTemplate, PerkDef, PerkRank,
                                 PerkEffects, StatModifier, DeathFlourish, TraderTaste, CompanionDef, CompanionReaction,
                                 BossDef, BossPhase, CaptureDef, NpcTemplate>;
// Covering a new record takes two steps: a Sample specialization above and an entry in `Records`.
// A sample without an entry compiles but is checked only where another sample embeds it.
TYPED_TEST_SUITE(RecordList, Records);

// A field added to a record also has to be added to its sample, since this test lists the keys
// that are still at their default after reading.
TYPED_TEST(RecordList, EveryKeySetReadsCleanlyIntoEveryMember) {
    using R = TypeParam;
    const auto got = types_test::readText<R>(Sample<R>::read, Sample<R>::json());
    // Comes first because a misspelt key in a sample shows up here by name, which is easier to
    // follow than a failed comparison of whole records.
    EXPECT_EQ(got.lines, std::vector<std::string>{});
    // The sample must move every member, or a key bound to the wrong member could hide.
    EXPECT_EQ(types_test::keysLeftAtDefault(got.record), std::vector<std::string>{});
    // Comparing whole records catches a value that reached the wrong member, which the check for
    // leftover defaults would let through.
    EXPECT_TRUE(got.record == Sample<R>::expected());
}

// Leaving out each key must be quiet, including those whose rows mark them as required, so this
// reader step cannot be relied on to find incomplete content.
TYPED_TEST(RecordList, EmptyObjectGivesTheDefaultRecord) {
    using R = TypeParam;
    const auto got = types_test::readText<R>(Sample<R>::read, "{}");
    EXPECT_EQ(got.lines, std::vector<std::string>{});
    // `R{}` is the yardstick, so defaults live in the struct alone. Their actual values are pinned
    // separately in the last test of this file.
    EXPECT_TRUE(got.record == R{});
}

TYPED_TEST(RecordList, NullsGiveOneErrorPerFieldInListOrder) {
    using R = TypeParam;
    Diagnostics got;
    R record;
    // The reader is called directly with a JSON value built for R, not through a text as in the
    // two tests above. The empty path makes the fields report under their bare keys.
    Sample<R>::read(nullsDocument<R>(), record, ReadContext{got, kFile}, "");
    // The expected lines are produced for R by a helper instead of being written out, so they need
    // no upkeep here when a record changes. The comparison includes their order.
    EXPECT_EQ(diagnosticLines(got), diagnosticLines(expectedNullDiagnostics<R>(kFile)));
    // A refused null must not disturb the member, so the record ends exactly as it began.
    EXPECT_TRUE(record == R{});
}

TYPED_TEST(RecordList, ValueThatIsNoObjectLeavesTheRecordUntouched) {
    using R = TypeParam;
    // Starts from the full sample and not from a default record, because with a default one a
    // reader that wrongly reset its target would go unnoticed.
    R record = Sample<R>::expected();
    Diagnostics got;
    // The value is the array `[1]`, and "at" stands for the place where a caller found it.
    Sample<R>::read(ordered_json::array({1}), record, ReadContext{got, kFile}, "at");
    // One line is expected for the value as a whole. The reader has to stop there instead of going
    // on to report the fields one by one.
    EXPECT_EQ(diagnosticLines(got), std::vector<std::string>{types_test::error("at", "expected an object, got array")});
    EXPECT_TRUE(record == Sample<R>::expected());
}

// The values other files count on when a key is left out; most are not zero.
TEST(RecordDefaults, DefaultMadeRecordsHoldTheValuesOtherFilesCountOn) {
    EXPECT_EQ(PaletteFile{}.schemaVersion, 1);
    EXPECT_EQ(StatsFile{}.schemaVersion, 1);
    EXPECT_EQ(StatDef{}.max, 100);
    EXPECT_EQ(TileDef{}.schemaVersion, 1);
    // A cost of 100 is what a tile without the key has, so the 250 in the mud sample is two and a
    // half times that.
    EXPECT_EQ(TileDef{}.moveCost, 100);
    EXPECT_FALSE(TileDef{}.blocksMovement);
    EXPECT_EQ(LightDef{}.radius, 48);
    EXPECT_EQ(LightDef{}.pulseDepth, 50);
    EXPECT_EQ(LightDef{}.cycleMs, 1200);
    EXPECT_EQ(RestDef{}.hours, 8);
    EXPECT_EQ(TaskDef{}.seconds, 3);
    // A task without effects holds a default Effects, which equals one made from scratch.
    EXPECT_TRUE(TaskDef{}.effects == Effects{});
    EXPECT_EQ(ObjectTemplate{}.schemaVersion, 1);
    // Objects block movement unless told otherwise, while tiles do not, so the two defaults must
    // not be aligned by mistake.
    EXPECT_TRUE(ObjectTemplate{}.blocksMovement);
    EXPECT_EQ(ObjectTemplate{}.loopRange, 7);
    EXPECT_EQ(ObjectTemplate{}.loopVolume, 50);
    EXPECT_EQ(PerkDef{}.schemaVersion, 1);
    // Being the default, this is the category of a perk whose key is missing and also of one whose
    // category was refused.
    EXPECT_EQ(PerkDef{}.category, PerkCategory::Combat);
    // The lowest tier its row allows is 1, so a default flourish is already within the range.
    EXPECT_EQ(DeathFlourish{}.tier, 1);
    EXPECT_EQ(TraderTaste{}.percent, 50);
    // The threshold is negative, so a companion whose approval starts at 0 is not below it from
    // the beginning.
    EXPECT_EQ(CompanionDef{}.leaveBelow, -50);
    EXPECT_EQ(BossPhase{}.belowPercent, 50);
    EXPECT_EQ(NpcTemplate{}.schemaVersion, 1);
    EXPECT_EQ(NpcTemplate{}.level, 1);
    EXPECT_EQ(NpcTemplate{}.aggroRange, 6);
    // Compares the whole kit, so a default added to any of its members inside the template would
    // fail here.
    EXPECT_TRUE(NpcTemplate{}.inventory == Kit{});
}

}  // namespace
}  // namespace bw
