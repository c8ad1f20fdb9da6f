// Overheard exchanges: which exchange plays (order, condition, lines, already heard), who says
// each line (first in entity order, NPCs and companions, not the dead or hostile, within earshot
// of the listener) and the speakers having to be near each other.
#include "engine/rules/overheard_exchanges.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rules/world_variables.hpp"
#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

// Pairs the template that speaks with a text made from its name. Lines name templates, not
// entities, and finding the entity is the job of the code under test.
ExchangeLine line(const char* npc) { return {npc, std::string(npc) + " talks"}; }

Exchange exchange(const char* id, std::vector<ExchangeLine> lines, bool repeat = false) {
    Exchange made;
    made.id = id;
    made.lines = std::move(lines);
    made.repeat = repeat;
    return made;
}

// On "wells": the listener (player 0, entity 1) at (2, 1); the warden Osk (entity 2) at (0, 1);
// the porter Pip (entity 3, placement "pip") at (4, 1); a second warden, Ada (entity 4, placement
// "ada"), at (0, 2). Everyone is within two tiles of the listener; Osk and Pip are four apart.
class Exchanges : public ::testing::Test {
protected:
    // Builds the content and the state from scratch, so a test may call it again to drop its
    // earlier changes.
    void SetUp() override {
        db = sampleGame();
        // A copy of the warden under another id: the porter differs from the warden in nothing but
        // who is addressed by a line.
        NpcTemplate porter = db->npcTemplates["warden"];
        porter.id = "porter";
        db->npcTemplates["porter"] = porter;
        MapDoc& wells = db->maps["wells"];
        // The placements tie the ids pip and ada to their templates. They carry no position here,
        // since the entities added below have their own.
        for (const auto& [id, npc] : {std::pair{"pip", "porter"}, {"ada", "warden"}}) {
            NpcPlacement placement;
            placement.id = id;
            placement.template_ = npc;
            wells.npcs.push_back(placement);
        }
        // Declares the variable that a condition reads later.
        WorldVariable alarm;
        alarm.id = "alarm";
        db->worldState.variables.push_back(alarm);

        state = wellsGame();
        state.findEntity(1)->pos = {2, 1};
        state.findEntity(2)->pos = {0, 1};
        addEntity(state, standingCharacter(3, {4, 1}, "pip"));
        addEntity(state, standingCharacter(4, {0, 2}, "ada"));
    }

    // The range serves twice: as the earshot of the listener and as the greatest distance between
    // speakers. The defaults are nothing heard, two tiles and player 0's entity.
    std::optional<ExchangeMatch> find(std::vector<std::string> heard = {}, std::int32_t range = 2,
                                      std::uint32_t listener = 1) {
        return findExchange(state, *db, listener, heard, range);
    }

    std::unique_ptr<ContentDB> db;
    GameState state;
};

// The first three candidates each fail for another reason: the alarm is still 0, there are no
// lines, and no entity plays the stranger. The match is therefore index 3, with one speaker per
// line: Osk (2), then Pip (3).
TEST_F(Exchanges, TheFirstExchangeThatCanPlayIsChosenWithASpeakerPerLine) {
    Exchange whenAlarmed = exchange("alarmed", {line("warden")});
    whenAlarmed.when = whenVarEquals("alarm", 1);
    Exchange nobody = exchange("nobody", {line("warden"), line("stranger")});
    db->config.exchanges = {whenAlarmed, exchange("silent", {}), nobody,
                            exchange("close", {line("warden"), line("porter")}, false)};
    // Pip steps over to stand near Osk as well as the listener.
    state.findEntity(3)->pos = {1, 2};

    EXPECT_EQ(find(), (ExchangeMatch{3, {2, 3}}));
    // Once the condition holds, the earlier exchange wins again, as the search starts from the top
    // of the list on each call.
    ASSERT_TRUE(setVar(state, *db, "alarm", 1));
    EXPECT_EQ(find(), (ExchangeMatch{0, {2}}));

    EXPECT_EQ(find({}, 2, 99), std::nullopt) << "an unknown listener";
    db->config.exchanges.clear();
    EXPECT_EQ(find(), std::nullopt);
}

TEST_F(Exchanges, AnExchangeAlreadyHeardPlaysAgainOnlyWhenItRepeats) {
    // Brings Pip within a tile of Osk. At his usual place they are four apart, and gossip would
    // fail for distance whether heard or not.
    state.findEntity(3)->pos = {1, 2};
    for (const bool repeat : {false, true}) {
        db->config.exchanges = {exchange("gossip", {line("warden"), line("porter")}, repeat),
                                exchange("fallback", {line("porter")})};
        // Already heard and not repeating, gossip is passed over and the fallback at index 1 plays
        // with Pip. When it repeats, having been heard makes no difference and index 0 wins.
        EXPECT_EQ(find({"gossip"}), (repeat ? ExchangeMatch{0, {2, 3}} : ExchangeMatch{1, {3}})) << repeat;
        EXPECT_EQ(find({"gossip", "fallback"}), (repeat ? std::optional(ExchangeMatch{0, {2, 3}}) : std::nullopt))
            << repeat;
    }
}

// Ada is a warden within earshot too, yet the three lines aren't shared out between her and Osk:
// each goes to the first fitting entity.
TEST_F(Exchanges, LinesOfOneTemplateAllGoToItsFirstEntity) {
    db->config.exchanges = {exchange("wardens", {line("warden"), line("warden"), line("warden")})};
    EXPECT_EQ(find(), (ExchangeMatch{0, {2, 2, 2}})) << "Osk before Ada";
    // Three columns from the listener, one more than the range. All the lines move to Ada, who
    // stands two columns and one row away and so still counts as two tiles off.
    state.findEntity(2)->pos = {5, 3};  // out of earshot
    EXPECT_EQ(find(), (ExchangeMatch{0, {4, 4, 4}}));
}

TEST_F(Exchanges, WhoMaySpeak) {
    db->config.exchanges = {exchange("porter", {line("porter")})};
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing. Each alters the one
        // thing its case is about in the fresh state.
        void (*change)(GameState&);
        bool speaks;
    };
    const Case cases[] = {
        {"a standing NPC", [](GameState&) {}, true},
        {"an NPC without a combat record", [](GameState& s) { s.findEntity(3)->combat.reset(); }, true},
        {"a hostile NPC", [](GameState& s) { s.findEntity(3)->combat->hostile = true; }, false},
        {"a dead NPC", [](GameState& s) { s.findEntity(3)->combat->dead = true; }, false},
        {"one beyond earshot", [](GameState& s) { s.findEntity(3)->pos = {5, 1}; }, false},
        {"a companion, through its party entry",
         [](GameState& s) {
             // Without a placement id Pip can't be traced to the porter through the map. The party
             // entry for entity 3 names the template instead, so he may still speak.
             Entity& pip = *s.findEntity(3);
             pip.instance.clear();
             pip.companion = true;
             s.party.push_back(PartyMember{"porter", "wells", "pip", 3, 0, 0, PartyStatus::Active, false});
         },
         true},
    };
    for (const Case& c : cases) {
        // Starts every case from new content and a new state, so that a dead or moved Pip doesn't
        // carry over. This also replaces the exchanges, which must then be set again.
        SetUp();
        db->config.exchanges = {exchange("porter", {line("porter")})};
        c.change(state);
        EXPECT_EQ(find(), c.speaks ? std::optional(ExchangeMatch{0, {3}}) : std::nullopt) << c.name;
    }
}

// Osk and Pip are both two tiles from the listener but four from each other. With range 2 the
// first exchange fails and Pip alone gets the second, and with range 4 the first one plays.
TEST_F(Exchanges, SpeakersFarFromEachOtherFailAndTheNextExchangeIsTried) {
    db->config.exchanges = {exchange("apart", {line("warden"), line("porter")}),
                            exchange("porter alone", {line("porter")})};
    EXPECT_EQ(find(), (ExchangeMatch{1, {3}})) << "Osk and Pip each hear the listener, not each other";
    EXPECT_EQ(find({}, 4), (ExchangeMatch{0, {2, 3}}));
}

}  // namespace
}  // namespace bw::test
