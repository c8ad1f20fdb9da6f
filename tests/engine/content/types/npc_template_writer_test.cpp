// NPC templates written back as template files: the keys a default template writes, when each
// flagged member and role record appears, and that reading a written template gives it back whole
// (the NPC instancing relies on that round trip).
#include "engine/content/types/npc_template_writer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/content/types/types_test_support.hpp"

namespace bw {
namespace {

// writeNpcTemplate adds its keys to an object it is handed, so this starts from an empty one.
// ordered_json keeps keys in the order they were added, which is what lets the tests below compare
// key order and exact text.
ordered_json written(const NpcTemplate& npc) {
    ordered_json out = ordered_json::object();
    writeNpcTemplate(npc, out);
    return out;
}

// Every member away from its default, roles and their nested records included.
NpcTemplate fullTemplate() {
    NpcTemplate n;
    n.schemaVersion = 2;
    n.id = "raider";
    n.name = "Raider";
    n.description = "Scarred.";
    n.voice = "Loud.";
    n.color = "skin.tan";
    n.sprite = "npc.raider";
    n.portrait = "face.raider";
    n.blood = "blood.red";
    n.body = "human";
    n.hitSound = "hit";
    n.deathSound = "die";
    n.talkSound = "talk";
    n.mumble = "low";
    n.level = 4;
    // The same id twice with different values: the round trip holds only if the list keeps
    // duplicates and their order, which a map keyed by id would lose.
    n.attributes = {{"grit", 3}, {"grit", -1}};
    n.skills = {{"guns", 20}};
    n.faction = "raiders";
    n.dialogue = "raider_talk";
    n.inventory.items = {{"knife", 1}, {"ammo", 12}};
    n.inventory.water = 2;
    n.inventory.weapon = "knife";
    n.inventory.armor = "vest";
    n.inventory.head = "cap";
    n.inventory.trinket = "tooth";
    n.inventory.changedOutOf = {"coat"};
    n.trader = true;
    n.buys = {{"scrap", 120}};
    n.refuses = {"junk"};
    n.barks = {"Hah!", ""};
    n.alwaysTalks = true;
    n.fixedLevel = true;
    n.hostile = true;
    // The default is 6, so 0 is the value that differs here. A writer that left out zeros would
    // read back as 6.
    n.aggroRange = 0;
    n.xpValue = 40;
    n.breakAtPercent = 20;
    n.leader = true;
    n.drills = true;
    // These are positional initializers, so reordering the struct's members would shift the values
    // without a word wherever the types still match. Both numbers avoid their defaults of 0 and
    // -50.
    n.companion = CompanionDef{10, -80, "Bye.", {{"theft", -5, "Hey."}}, "raider_party"};
    Effects deathEffects;
    deathEffects.xp = 50;
    deathEffects.openTrade = true;
    Effects phaseEffects;
    phaseEffects.log = "Enraged.";
    // The phase's effects and the death effects set different members, so a writer that mixed up
    // the two would fail the equality check.
    n.boss = BossDef{"Chief", {BossPhase{30, "club", "Grr.", phaseEffects}}, "Ugh.", deathEffects};
    n.capture = CaptureDef{"raider_state", 10, 60, "I yield!"};
    return n;
}

TEST(NpcTemplateWriter, FullTemplateReadsBackEqualAndClean) {
    const NpcTemplate full = fullTemplate();
    // A member left at its default would come back equal even if the writer dropped it, so the
    // fixture is checked first and the test stops here if it falls short. A newly added key has to
    // be set in fullTemplate as well.
    ASSERT_EQ(types_test::keysLeftAtDefault(full), std::vector<std::string>{}) << "the fixture must set every key";
    Diagnostics diagnostics;
    NpcTemplate back;
    readNpcTemplate(written(full), back, ReadContext{diagnostics, types_test::kFile}, "");
    // Equality alone would not show a message reported along the way, so the list of messages has
    // to be empty too.
    EXPECT_EQ(diagnosticLines(diagnostics), std::vector<std::string>{});
    EXPECT_TRUE(back == full);
    // The field list, not the declarations, gives the order: the sounds, body and blood after drills.
    const ordered_json object = written(full);
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    EXPECT_EQ(keys, types_test::keysOf(fieldInfosOf<NpcTemplate>()));
}

TEST(NpcTemplateWriter, DefaultTemplateWritesNineMembers) {
    // These nine are written even when empty or at their defaults. Everything else, from sounds to
    // roles, is absent until it is changed.
    EXPECT_EQ(dumpJsonCompact(written(NpcTemplate{})),
              R"({"schemaVersion":1,"id":"","name":"","description":"","voice":"","color":"","level":1,)"
              R"("attributes":[],"skills":[]})");
}

TEST(NpcTemplateWriter, MembersAppearByTheirOwnDefaults) {
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so a plain function pointer is enough to hold
        // them.
        void (*change)(NpcTemplate&);
        const char* expectedTail;  // what follows "skills":[] in the compact text
    };
    const std::vector<Case> cases = {
        {"aggro range 6 is left out, 0 is written", [](NpcTemplate& n) { n.aggroRange = 0; }, R"(,"aggroRange":0})"},
        {"an inventory of 3 litres writes its items and water only",
         [](NpcTemplate& n) { n.inventory.water = 3; },
         R"(,"inventory":{"items":[],"water":3}})"},
        {"an inventory holding one thing always writes its water",
         [](NpcTemplate& n) { n.inventory.items = {{"knife", 1}}; },
         R"(,"inventory":{"items":[{"item":"knife","count":1}],"water":0}})"},
        {"a capture with nothing set is an empty object",
         [](NpcTemplate& n) { n.capture = CaptureDef{}; },
         R"(,"capture":{}})"},
        {"a companion always writes its approval and its leaving point",
         [](NpcTemplate& n) { n.companion = CompanionDef{}; },
         R"(,"companion":{"startingApproval":0,"leaveBelow":-50}})"},
        {"a boss phase writes its threshold but not effects that do nothing",
         [](NpcTemplate& n) { n.boss = BossDef{"", {BossPhase{}}, "", Effects{}}; },
         R"(,"boss":{"title":"","phases":[{"belowPercent":50}]}})"},
        {"a taste writes both members at their defaults",
         [](NpcTemplate& n) { n.buys = {TraderTaste{}}; },
         R"(,"buys":[{"tag":"","percent":50}]})"},
        {"a reaction without a line leaves the line out",
         [](NpcTemplate& n) { n.companion = CompanionDef{0, -50, "", {{"mercy", 0, ""}}, ""}; },
         R"(,"companion":{"startingApproval":0,"leaveBelow":-50,"reactions":[{"tag":"mercy","approval":0}]}})"},
    };
    // The closing brace is left off because each tail brings it: the first case gives this text
    // plus ,"aggroRange":0}. It works only while the cases leave the nine members in the head
    // alone.
    const std::string head = R"({"schemaVersion":1,"id":"","name":"","description":"","voice":"","color":"",)"
                             R"("level":1,"attributes":[],"skills":[])";
    for (const Case& c : cases) {
        NpcTemplate npc;
        c.change(npc);
        EXPECT_EQ(dumpJsonCompact(written(npc)), head + c.expectedTail) << c.name;
        Diagnostics diagnostics;
        NpcTemplate back;
        // The keys left out have to be filled in by the defaults of a fresh template, so what the
        // writer omits and what the struct starts with must change together.
        readNpcTemplate(written(npc), back, ReadContext{diagnostics, types_test::kFile}, "");
        EXPECT_TRUE(back == npc) << c.name;  // a present role at its defaults stays present
    }
}

TEST(NpcTemplateWriter, ListWritersKeepEveryEntryInOrder) {
    // An empty list is written as an empty array, not as null.
    EXPECT_EQ(writeIdValues({}), ordered_json::array());
    EXPECT_EQ(dumpJsonCompact(writeIdValues({{"grit", 1}, {"grit", 2}})),
              R"([{"id":"grit","value":1},{"id":"grit","value":2}])");
    EXPECT_EQ(dumpJsonCompact(writeIdValue({"", 0})), R"({"id":"","value":0})");
    // The weapon is left out when empty, while the threshold stays even at its default of 50.
    EXPECT_EQ(dumpJsonCompact(writeBossPhases({BossPhase{}, BossPhase{10, "club", "", Effects{}}})),
              R"([{"belowPercent":50},{"belowPercent":10,"weapon":"club"}])");
    EXPECT_EQ(writeTraderTastes({{"a", 1}}), ordered_json::array({writeTraderTaste({"a", 1})}));
    EXPECT_EQ(writeCompanionReactions({{"t", 2, "x"}}), ordered_json::array({writeCompanionReaction({"t", 2, "x"})}));

    Kit a, b;
    a.items = {{"knife", 1}, {"ammo", 2}};
    b.items = {{"ammo", 2}, {"knife", 1}};
    EXPECT_FALSE(a == b);  // the same stacks in another order are another kit
}

}  // namespace
}  // namespace bw
