// Overheard exchanges: an exchange plays once unless `repeat`, lines keep their order, every key
// held, and mismatches at their element paths.
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// Reads overheard exchanges and checks the stored elements against the diagnostic lines. An
// exchange holds a condition and an ordered list of lines, so a problem can surface at three
// depths: the exchange, its condition, or a single line. At each of them the faulty value is
// reported and replaced by nothing, while its neighbours are still read. Elements of the wrong
// type keep their place in the list as fresh ones.
TEST(Exchanges, EveryKeySetReadsCleanAndIsHeld) {
    const auto read = test::readConfigText(test::configFixture("full_config.json"));
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    Condition metMara;
    metMara.met = "mara";
    // Filled by position: id, condition, lines, repeat. Vector equality compares element by
    // element, so swapping the two lines would fail the test.
    const Exchange gossip{"gossip", metMara, {{"ada", "Did you hear?"}, {"bo", "Hush."}}, true};
    EXPECT_EQ(read.config.exchanges, std::vector<Exchange>{gossip});
}

TEST(Exchanges, NullsGiveOneErrorPerFieldInListOrder) {
    test::expectNullsReportInListOrder(&readExchange, "exchanges[0]");
    EXPECT_EQ(fieldInfosOf<Exchange>().size(), 4u);
    // A line is read by its own reader, so it gets its own null check, with a path that carries
    // both indices.
    test::expectNullsReportInListOrder(&readExchangeLine, "exchanges[0].lines[0]");
    EXPECT_EQ(fieldInfosOf<ExchangeLine>().size(), 2u);
    const auto rows = fieldInfosOf<Exchange>();
    EXPECT_EQ(rows[0], test::fieldInfo({.key = "id", .label = "ID", .required = true}));
    EXPECT_EQ(rows[2], test::fieldInfo({.key = "lines", .label = "Lines"}));
    // Key and label differ by one letter. Only the key counts when reading, which is why "repeats"
    // is unknown below.
    EXPECT_EQ(rows[3], test::fieldInfo({.key = "repeat", .label = "Repeats", .omitIfDefault = true}));
    EXPECT_EQ(fieldInfosOf<ExchangeLine>()[0],
              test::fieldInfo({.key = "npc", .label = "Who (NPC)", .required = true, .refKind = RefKind::NpcTemplate}));
    EXPECT_TRUE(isKnownExchangeKey("repeat"));
    EXPECT_FALSE(isKnownExchangeKey("repeats"));
    EXPECT_TRUE(isKnownExchangeLineKey("text"));
}

// The configs are independent, and the expected lines must match in number and order, so an extra
// warning fails a case as much as a missing one.
TEST(Exchanges, EdgeCases) {
    test::runConfigCases({
        {"an exchange with only id and lines holds a fresh condition and plays once",
         R"({"exchanges": [{"id": "e", "lines": [{"npc": "ada", "text": "Hi."}]}]})",
         {},
         [](const GameConfig& c) {
             // `when` and `repeat` are absent from the document, so their defaults appear: a fresh
             // condition and false.
             EXPECT_EQ(c.exchanges, (std::vector<Exchange>{{"e", Condition{}, {{"ada", "Hi."}}, false}}));
         }},
        {"repeats, spelled after its label, is a typo",
         R"({"exchanges": [{"id": "e", "repeats": true}]})",
         {"warning: exchanges[0].repeats: unknown key, ignored (typo?)"},
         [](const GameConfig& c) { EXPECT_FALSE(c.exchanges.at(0).repeat); }},
        {"repeat given as 1 stays false",
         R"({"exchanges": [{"id": "e", "repeat": 1}]})",
         {"error: exchanges[0].repeat: expected true or false, got number"},
         [](const GameConfig& c) { EXPECT_FALSE(c.exchanges.at(0).repeat); }},
        {"a line whose npc is a number is kept with its text",
         R"({"exchanges": [{"id": "e", "lines": [{"npc": "ada"}, {"npc": 4, "text": "Eh?"}]}]})",
         {"error: exchanges[0].lines[1].npc: expected an id string, got number"},
         [](const GameConfig& c) {
             // The first line has no text, which is stored as empty without a diagnostic. The
             // second loses its number 4 to an empty npc but keeps "Eh?".
             EXPECT_EQ(c.exchanges.at(0).lines, (std::vector<ExchangeLine>{{"ada", ""}, {"", "Eh?"}}));
         }},
        {"lines given as an object leave the exchange without lines",
         R"({"exchanges": [{"id": "e", "lines": {"npc": "ada"}}]})",
         {"error: exchanges[0].lines: expected an array, got object"},
         [](const GameConfig& c) { EXPECT_TRUE(c.exchanges.at(0).lines.empty()); }},
        {"a null when keeps the fresh condition",
         R"({"exchanges": [{"id": "e", "when": null}]})",
         {"error: exchanges[0].when: expected an object, got null"},
         [](const GameConfig& c) { EXPECT_EQ(c.exchanges.at(0).when, Condition{}); }},
        {"exchanges given as an object leaves the list empty",
         R"({"exchanges": {"id": "e"}})",
         {"error: exchanges: expected an array, got object"},
         [](const GameConfig& c) { EXPECT_TRUE(c.exchanges.empty()); }},
        {"an exchange or a line that is no object is still appended",
         R"({"exchanges": [true, {"lines": ["Hi.", {"text": 3}], "when": {"met": 1}}]})",
         {"error: exchanges[0]: expected an object, got boolean",
          "error: exchanges[1].when.met: expected an id string, got number",
          "error: exchanges[1].lines[0]: expected an object, got string",
          "error: exchanges[1].lines[1].text: expected a string, got number"},
         [](const GameConfig& c) {
             ASSERT_EQ(c.exchanges.size(), 2u);
             EXPECT_EQ(c.exchanges[0], Exchange{});
             // Two fresh lines for two reasons: the string is no object, and the object's only key
             // has the wrong type. The error for when.met comes before those of the lines although
             // the document has `lines` first.
             EXPECT_EQ(c.exchanges[1].lines, (std::vector<ExchangeLine>{{}, {}}));
         }},
    });
}

}  // namespace
}  // namespace bw
