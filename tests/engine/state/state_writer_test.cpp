// The game state's JSON and hash: the exact text of a default state, the omit rule of every
// flagged member of every record, the forms of unsigned numbers, enumerations and optional parts,
// and a hash that neither broken UTF-8 nor an unwritten member can upset.
#include "engine/state/state_writer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/state/value_dump_check.hpp"

namespace bw {
namespace {

// Gives the state's JSON without any whitespace, which is the text that stateHash is checked
// against. The target is made as an ordered_json object, so the members stay in the order in which
// they were written.
std::string compact(const GameState& state) {
    ordered_json out = ordered_json::object();
    writeGameState(state, out);
    return dumpJsonCompact(out);
}

// Lists the keys in stored order. This shows the writing order only because ordered_json keeps
// insertion order; the plain json type would sort them and hide a misplaced member.
std::vector<std::string> keysOf(const ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// Pins the indented form: two spaces a level, empty lists on one line and a newline after the last
// brace. Both nextDropId and nextDecorId start at 1, yet only the first is shown, because the
// second is marked to be left out at its default.
TEST(StateWriter, DefaultStateText) {
    const std::string expected = R"({
  "schemaVersion": 1,
  "tick": 0,
  "map": "",
  "rng": {
    "state": 9600629759793949339,
    "inc": 15726070495360670683
  },
  "nextEntityId": 1,
  "players": [],
  "entities": [],
  "objects": [],
  "vars": [],
  "ground": [],
  "visitedMaps": [],
  "nextDropId": 1,
  "gameOver": false,
  "decals": [],
  "quests": [],
  "dayOffset": 0,
  "clockOffset": 0,
  "onWorldMap": false,
  "worldPos": {
    "x": 0,
    "y": 0
  },
  "travelTarget": "",
  "travelCooldown": 0,
  "reputation": [],
  "party": [],
  "npcStates": [],
  "triggers": [],
  "timers": [],
  "rules": []
}
)";
    EXPECT_EQ(stateToJsonText(GameState{}), expected);
}

// The hash of the default state, pinned: FNV-1a over its compact text, computed apart in Python
//   h = 0xcbf29ce484222325
//   for b in text.encode(): h = ((h ^ b) * 0x100000001b3) % 2**64
TEST(StateWriter, DefaultStateHash) {
    // The text is checked before the hash, so a failure tells which of them moved: a changed field
    // list breaks both, a changed hash function only the second.
    EXPECT_EQ(compact(GameState{}),
              R"({"schemaVersion":1,"tick":0,"map":"","rng":{"state":9600629759793949339,"inc":15726070495360670683},)"
              R"("nextEntityId":1,"players":[],"entities":[],"objects":[],"vars":[],"ground":[],"visitedMaps":[],)"
              R"("nextDropId":1,"gameOver":false,"decals":[],"quests":[],"dayOffset":0,"clockOffset":0,)"
              R"("onWorldMap":false,"worldPos":{"x":0,"y":0},"travelTarget":"","travelCooldown":0,"reputation":[],)"
              R"("party":[],"npcStates":[],"triggers":[],"timers":[],"rules":[]})");
    EXPECT_EQ(stateHash(GameState{}), 0x3773752f6063b40aULL);
}

// One flagged member of a record set away from its default, and the JSON value it must then have.
template <class R>
struct OmitRow {
    std::string key;
    // A plain function pointer is enough because the lambdas in the rows capture nothing. One with
    // a capture would not convert to it.
    void (*change)(R&);
    // Braces round a single string or number, as in {"flood"} or {7}, make a JSON array of one
    // element, while a bare 1 or "ash" is a plain value. Lists of objects are given as JSON text
    // and parsed.
    ordered_json value;
};

// For one record type: a default record writes every field but the flagged ones and the absent
// optional parts; the flagged fields of the list are exactly the rows' keys; and each row's change
// makes exactly its key appear, in list order, with its value, leaving every other member as it was.
template <class R>
void expectOmitRows(const char* record, const std::vector<OmitRow<R>>& rows, const std::vector<std::string>& optional) {
    // All the record types are checked from one test, so the trace puts the record's name into
    // each failure message.
    SCOPED_TRACE(record);
    std::vector<std::string> listKeys, flagged, always;
    for (const FieldInfo& info : fieldInfosOf<R>()) {
        listKeys.emplace_back(info.key);
        if (info.omitIfDefault) flagged.emplace_back(info.key);
        // The optional parts are named by the caller. One that is also flagged, such as departure,
        // belongs in the rows and not in this list.
        const bool isOptional = std::find(optional.begin(), optional.end(), info.key) != optional.end();
        if (!info.omitIfDefault && !isOptional) always.emplace_back(info.key);
    }
    std::vector<std::string> rowKeys;
    for (const auto& row : rows) rowKeys.push_back(row.key);
    // This ties the rows to the field list in both directions and in order. Marking another field
    // omitIfDefault without adding a row for it, or putting the rows in another order, fails here.
    EXPECT_EQ(flagged, rowKeys);

    const ordered_json plain = writeRecord(R{});
    EXPECT_EQ(keysOf(plain), always);
    for (const auto& row : rows) {
        // Each row starts from a fresh record, so the change of one row cannot show up in the
        // next.
        R changed{};
        row.change(changed);
        const ordered_json written = writeRecord(changed);
        std::vector<std::string> expected;
        // Walking the whole field list puts the new key in its proper place. For an Entity with
        // companion set, the expected keys are those of the default entity up to interactTarget,
        // then companion, as inventory and combat are absent.
        for (const std::string& key : listKeys) {
            if (key == row.key || plain.contains(key)) expected.push_back(key);
        }
        EXPECT_EQ(keysOf(written), expected) << row.key;
        // If the key is missing, value() gives the null passed as its fallback, so the row fails
        // as a mismatch instead of throwing.
        EXPECT_EQ(written.value(row.key, ordered_json()), row.value) << row.key;
        // With the row's own key taken out, what is left must equal the default record. That
        // catches a change that leaks into another member.
        ordered_json rest = written;
        rest.erase(row.key);
        EXPECT_EQ(rest, plain) << row.key;
    }
}

TEST(StateWriter, EachFlaggedMemberAppearsOnlyAwayFromItsDefault) {
    // The omit rule compares with the member's default, not with zero: nextDecorId starts at 1, so
    // 0 has to be written. For departure, shipBattle and table, being present is what counts, so
    // one that holds nothing but defaults still appears.
    expectOmitRows<GameState>(
        "GameState",
        {
            {"clockHeld", [](GameState& s) { s.clockHeld = 1; }, 1},
            {"charted", [](GameState& s) { s.charted = "#."; }, "#."},
            {"xpPaid", [](GameState& s) { s.xpPaid = {"*/intro:start"}; }, {"*/intro:start"}},
            {"upkeepDay", [](GameState& s) { s.upkeepDay = 3; }, 3},
            {"ledgerDay", [](GameState& s) { s.ledgerDay = -1; }, -1},
            {"eventsHappened", [](GameState& s) { s.eventsHappened = {"flood"}; }, {"flood"}},
            {"decor", [](GameState& s) { s.decor = {Decoration{}}; },
             ordered_json::parse(R"([{"id":0,"map":"","item":"","pos":{"x":0,"y":0},"facing":"south"}])")},
            {"nextDecorId", [](GameState& s) { s.nextDecorId = 0; }, 0},
            {"departure", [](GameState& s) { s.departure = Departure{}; },
             ordered_json::parse(R"({"player":0,"exit":{"x":0,"y":0},"since":0})")},
            {"shipBattle", [](GameState& s) { s.shipBattle = ShipBattle{}; },
             ordered_json::parse(R"({"ship":"","hull":0,"engines":0,"guns":0,"range":2,"round":1})")},
            {"table", [](GameState& s) { s.table = TableState{}; },
             ordered_json::parse(R"({"table":"","player":0,"slot":-1})")},
            {"met", [](GameState& s) { s.met = {"ada"}; }, {"ada"}},
            {"pendingTalk", [](GameState& s) { s.pendingTalk = "guard_1"; }, "guard_1"},
            {"papers", [](GameState& s) { s.papers = {DayPapers{}}; },
             ordered_json::parse(R"([{"day":0,"lines":[]}])")},
            {"papersUnread", [](GameState& s) { s.papersUnread = true; }, true},
        },
        {"conversation", "trade", "battle", "travelCell"});
    // The sheet, inventory and combat parts are optional without being flagged. They go into the
    // second list, and a default entity must lack all three keys.
    expectOmitRows<Entity>("Entity",
                           {
                               {"companion", [](Entity& e) { e.companion = true; }, true},
                               {"prisoner", [](Entity& e) { e.prisoner = true; }, true},
                               {"seat", [](Entity& e) { e.seat = "bench_2"; }, "bench_2"},
                           },
                           {"sheet", "inventory", "combat"});
    // The negative values matter here: -50 percent and a dosed value of -1 are away from the
    // default just as positive ones are, so a test for greater than zero would lose them.
    expectOmitRows<CharacterSheet>(
        "CharacterSheet",
        {
            {"background", [](CharacterSheet& c) { c.background = "scav"; }, "scav"},
            {"worn", [](CharacterSheet& c) { c.worn = {{"guns", 1}}; }, ordered_json::parse(R"([{"id":"guns","value":1}])")},
            {"skillPoints", [](CharacterSheet& c) { c.skillPoints = 4; }, 4},
            {"tagged", [](CharacterSheet& c) { c.tagged = {"guns"}; }, {"guns"}},
            {"chems", [](CharacterSheet& c) { c.chems = {{"stim", 90}}; },
             ordered_json::parse(R"([{"item":"stim","until":90}])")},
            {"habits", [](CharacterSheet& c) { c.habits = {{"drink", "gin", 5}}; },
             ordered_json::parse(R"([{"addiction":"drink","item":"gin","lastDose":5}])")},
            {"dosed", [](CharacterSheet& c) { c.dosed = {{"grit", -1}}; }, ordered_json::parse(R"([{"id":"grit","value":-1}])")},
            {"parched", [](CharacterSheet& c) { c.parched = 2; }, 2},
            {"bonusHpPercent", [](CharacterSheet& c) { c.bonusHpPercent = -50; }, -50},
            {"bonusDamagePercent", [](CharacterSheet& c) { c.bonusDamagePercent = 25; }, 25},
            {"name", [](CharacterSheet& c) { c.name = "Ada"; }, "Ada"},
            {"look", [](CharacterSheet& c) { c.look = {"scar"}; }, {"scar"}},
        },
        {});
    // The four members hp, ap, hostile and dead have no row, so they are written even at their
    // defaults.
    expectOmitRows<CombatState>("CombatState",
                                {
                                    {"corpse", [](CombatState& c) { c.corpse = "ash"; }, "ash"},
                                    {"apPenalty", [](CombatState& c) { c.apPenalty = 2; }, 2},
                                    {"bossPhase", [](CombatState& c) { c.bossPhase = 1; }, 1},
                                    {"attacksThisTurn", [](CombatState& c) { c.attacksThisTurn = 3; }, 3},
                                    {"hitThisFight", [](CombatState& c) { c.hitThisFight = true; }, true},
                                    {"broken", [](CombatState& c) { c.broken = true; }, true},
                                    {"fled", [](CombatState& c) { c.fled = true; }, true},
                                    {"downed", [](CombatState& c) { c.downed = 3; }, 3},
                                },
                                {});
    // Two kinds of empty meet here. An empty personal list is the default and is left out, while
    // contents that are present but empty are written as an empty array.
    expectOmitRows<ObjectState>("ObjectState",
                                {
                                    {"unlocked", [](ObjectState& o) { o.unlocked = true; }, true},
                                    {"personal", [](ObjectState& o) { o.personal = {PersonalContents{1, {}}}; },
                                     ordered_json::parse(R"([{"player":1,"items":[]}])")},
                                },
                                {"contents"});
    expectOmitRows<Conversation>("Conversation",
                                 {
                                     {"freeCheckUsed", [](Conversation& c) { c.freeCheckUsed = true; }, true},
                                     {"with", [](Conversation& c) { c.with = "ada"; }, "ada"},
                                 },
                                 {});
    // Setting forPlayer to 0 must produce the key, since player 0 is a real owner and not the
    // default.
    expectOmitRows<GroundItem>("GroundItem",
                               {
                                   {"forPlayer", [](GroundItem& g) { g.forPlayer = 0; }, 0},
                                   {"water", [](GroundItem& g) { g.water = 4; }, 4},
                               },
                               {});
    expectOmitRows<Decal>("Decal", {{"shape", [](Decal& d) { d.shape = "fx.pool"; }, "fx.pool"}}, {});
    expectOmitRows<PartyMember>("PartyMember", {{"prisoner", [](PartyMember& p) { p.prisoner = true; }, true}}, {});
    // With no rows, the loop over the changes does nothing. What remains is the check that no
    // field is flagged and that a default record lacks the three optional parts.
    expectOmitRows<NpcState>("NpcState", {}, {"sheet", "inventory", "combat"});
    // The outcome is written by name, so LetGo becomes "let_go". Range and round have no row and
    // are written in each ship battle, starting from 2 and 1.
    expectOmitRows<ShipBattle>("ShipBattle",
                               {
                                   {"evading", [](ShipBattle& b) { b.evading = true; }, true},
                                   {"yielded", [](ShipBattle& b) { b.yielded = true; }, true},
                                   {"over", [](ShipBattle& b) { b.over = ShipFightOutcome::LetGo; }, "let_go"},
                                   {"log", [](ShipBattle& b) { b.log = {"Guns!"}; }, {"Guns!"}},
                               },
                               {});
    // The slot has no row although it starts at -1: it is not flagged, so the default table in the
    // GameState rows above shows it.
    expectOmitRows<TableState>("TableState",
                               {
                                   {"stake", [](TableState& t) { t.stake = 5; }, 5},
                                   {"lastStake", [](TableState& t) { t.lastStake = 5; }, 5},
                                   {"playing", [](TableState& t) { t.playing = true; }, true},
                                   {"marked", [](TableState& t) { t.marked = true; }, true},
                                   {"hand", [](TableState& t) { t.hand = {10, 1}; }, {10, 1}},
                                   {"dealer", [](TableState& t) { t.dealer = {7}; }, {7}},
                                   {"deck", [](TableState& t) { t.deck = {1, 2}; }, {1, 2}},
                                   {"die1", [](TableState& t) { t.die1 = 6; }, 6},
                                   {"die2", [](TableState& t) { t.die2 = 1; }, 1},
                                   {"lastNet", [](TableState& t) { t.lastNet = -5; }, -5},
                                   {"log", [](TableState& t) { t.log = {"Pips."}; }, {"Pips."}},
                                   {"hands", [](TableState& t) { t.hands = 2; }, 2},
                               },
                               {});
    // Records whose every member is always written.
    expectOmitRows<Rng>("Rng", {}, {});
    expectOmitRows<PlayerSlot>("PlayerSlot", {}, {});
    expectOmitRows<PerkHeld>("PerkHeld", {}, {});
    expectOmitRows<ChemDose>("ChemDose", {}, {});
    expectOmitRows<Habit>("Habit", {}, {});
    // An empty item list is written here as "items":[], because the field carries no omit mark.
    expectOmitRows<PersonalContents>("PersonalContents", {}, {});
    expectOmitRows<VarValue>("VarValue", {}, {});
    expectOmitRows<TradeSession>("TradeSession", {}, {});
    expectOmitRows<Battle>("Battle", {}, {});
    expectOmitRows<QuestProgress>("QuestProgress", {}, {});
    expectOmitRows<FactionStanding>("FactionStanding", {}, {});
    expectOmitRows<TriggerState>("TriggerState", {}, {});
    expectOmitRows<Timer>("Timer", {}, {});
    expectOmitRows<RuleState>("RuleState", {}, {});
    expectOmitRows<Decoration>("Decoration", {}, {});
    expectOmitRows<Departure>("Departure", {}, {});
    expectOmitRows<DayPapers>("DayPapers", {}, {});
    expectOmitRows<PaperLine>("PaperLine", {}, {});
}

// The empty string feeds in no byte, so it gives back the starting value of the hash. One letter
// checks a single round of xor and multiply, and the longer word checks the order of the bytes.
TEST(StateWriter, Fnv1aVectors) {
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ULL);
    // Where char is signed, 0xff would widen to 64 set bits and flip the upper part of the hash
    // too, giving another number on such platforms.
    EXPECT_EQ(fnv1a64("\xff\x80"), 0x0a9a2607b6f6e56aULL);  // bytes taken unsigned
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// A small state with one of most things, its compact text pinned: the nesting, the signed and
// unsigned numbers, present and absent optional parts, and names of out-of-table enumerations.
GameState sampleState() {
    GameState s;
    s.tick = std::numeric_limits<std::uint64_t>::max();  // a uint64 past 2^63 stays positive
    s.map = "dock";
    // The stream number 54 is stored as 54 * 2 + 1 = 109, the "inc" in the pinned text.
    s.rng.seed(42, 54);
    s.nextEntityId = 3;
    s.players = {{0, 1}};
    Entity player;
    player.id = 1;
    player.template_ = "player";
    player.pos = {2, -1};
    player.facing = Facing::East;
    player.path = {{3, -1}};
    player.sheet = CharacterSheet{};
    player.sheet->perks = {{"quick", 2}};
    player.inventory = Kit{};
    player.inventory->water = 3;
    player.combat = CombatState{};  // at its defaults: hp, ap, hostile and dead only
    // This entity has no sheet, inventory or combat, so the text must leave those keys out
    // altogether and not write null.
    Entity ghost;
    ghost.id = 2;
    ghost.instance = "ghost_1";
    // No direction has the value 7, so the facing is written as an empty string. The out-of-range
    // party status and ship outcome further down behave the same way.
    ghost.facing = static_cast<Facing>(7);
    s.entities = {player, ghost};
    ObjectState emptied, untouched;
    emptied.map = "dock";
    emptied.instance = "chest";
    emptied.contents = std::vector<KitItem>{};
    untouched.map = "dock";
    untouched.instance = "crate";
    s.objects = {emptied, untouched};
    // The braces fill the members in order: id, map, position, stack, then forPlayer 3 and water
    // 2.
    s.ground = {{"dropped_1", "dock", {1, 1}, {"", 1}, 3, 2}};
    // The second id in the order is the largest uint32. It must come out as 4294967295; a trip
    // through a signed type would print -1.
    s.battle = Battle{{2, 4294967295U}, 1, 2, 0};
    s.travelCell = TilePos{-4, 5};
    PartyMember member;
    member.npc = "ada";
    member.status = static_cast<PartyStatus>(5);
    s.party = {member};
    ShipBattle fight;
    // The outcome is flagged, but 12 is not its default, so the key appears even though the name
    // written for it is empty.
    fight.over = static_cast<ShipFightOutcome>(12);
    s.shipBattle = fight;
    return s;
}

// The optional and flagged parts must fall into their list positions: travelCell between
// travelTarget and travelCooldown, and shipBattle after rules, because the flagged members between
// those two are at their defaults.
TEST(StateWriter, SampleStateText) {
    EXPECT_EQ(
        compact(sampleState()),
        R"({"schemaVersion":1,"tick":18446744073709551615,"map":"dock",)"
        R"("rng":{"state":1753877967969059832,"inc":109},"nextEntityId":3,"players":[{"id":0,"entity":1}],)"
        R"("entities":[{"id":1,"template":"player","instance":"","pos":{"x":2,"y":-1},"facing":"east",)"
        R"("path":[{"x":3,"y":-1}],"stepCooldown":0,"sheet":{"level":1,"xp":0,"perkPicks":0,"attributes":[],)"
        R"("skills":[],"perks":[{"perk":"quick","rank":2}]},"interactTarget":"","inventory":{"items":[],"water":3},)"
        R"("combat":{"hp":1,"ap":0,"hostile":false,"dead":false}},)"
        R"({"id":2,"template":"","instance":"ghost_1","pos":{"x":0,"y":0},"facing":"","path":[],"stepCooldown":0,)"
        R"("interactTarget":""}],)"
        R"("objects":[{"map":"dock","instance":"chest","open":false,"contents":[]},)"
        R"({"map":"dock","instance":"crate","open":false}],"vars":[],)"
        R"("ground":[{"id":"dropped_1","map":"dock","pos":{"x":1,"y":1},"stack":{"item":"","count":1},)"
        R"("forPlayer":3,"water":2}],"visitedMaps":[],"nextDropId":1,)"
        R"("battle":{"order":[2,4294967295],"turn":1,"round":2,"aiDelay":0},"gameOver":false,"decals":[],)"
        R"("quests":[],"dayOffset":0,"clockOffset":0,"onWorldMap":false,"worldPos":{"x":0,"y":0},)"
        R"("travelTarget":"","travelCell":{"x":-4,"y":5},"travelCooldown":0,"reputation":[],)"
        R"("party":[{"npc":"ada","homeMap":"","homeInstance":"","entity":0,"leader":0,"approval":0,"status":""}],)"
        R"("npcStates":[],"triggers":[],"timers":[],"rules":[],)"
        R"("shipBattle":{"ship":"","hull":0,"engines":0,"guns":0,"range":2,"round":1,"over":""}})");
}

// The queue is the one thing that differs between the two states at first. Were it ever given a
// key, the text and the hash would both change, and this test would fail.
TEST(StateWriter, MembersWithoutAKeyDoNotCount) {
    GameState a = sampleState(), b = sampleState();
    b.deathStyleQueue = {"ash", "gore"};
    EXPECT_EQ(stateToJsonText(a), stateToJsonText(b));
    EXPECT_EQ(stateHash(a), stateHash(b));
    b.rng.next();  // but a draw moves the hash: the stream position is part of the game
    EXPECT_NE(stateHash(a), stateHash(b));
}

// Strings come from content and from the driving program; broken UTF-8 in any of them must not
// throw out of the writer, and must hash the same every time.
TEST(StateWriter, BrokenUtf8IsReplacedNotThrown) {
    // The bad bytes sit in different places: in the middle of a string, at its end, and in a sheet
    // nested inside an entity. The JSON library's dump throws on invalid UTF-8 by default, so the
    // writer has to choose replacement for all of them.
    GameState broken;
    broken.map = "d\xffk";
    broken.pendingTalk = "\xc3";  // a lead byte cut short at the end of the string
    broken.entities.push_back(Entity{});
    broken.entities[0].sheet = CharacterSheet{};
    // These are the first two bytes of a three-byte character. The cut sequence becomes one
    // replacement character, not one for each byte.
    broken.entities[0].sheet->name = "A\xe2\x82";
    std::string text;
    std::uint64_t hash = 0;
    ASSERT_NO_THROW(text = stateToJsonText(broken));
    ASSERT_NO_THROW(hash = stateHash(broken));
    // The bytes ef bf bd are U+FFFD in UTF-8. The space after the colon belongs to the indented
    // form, so these searches would not match the compact text.
    EXPECT_NE(text.find("\"map\": \"d\xef\xbf\xbdk\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"pendingTalk\": \"\xef\xbf\xbd\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"name\": \"A\xef\xbf\xbd\""), std::string::npos) << text;
    EXPECT_EQ(stateHash(broken), hash);
    // The hash is taken over the text after replacement. Two states that differ only in which
    // invalid byte they hold can therefore share a hash.
    EXPECT_EQ(hash, fnv1a64(compact(broken)));
}

// Varied states against the dumps of their JSON values, beside the pinned texts above.
TEST(StateWriter, TextAndHashAreThoseOfTheValuesDump) {
    test::expectTextIsTheValuesDump(GameState{}, "default");
    test::expectTextIsTheValuesDump(sampleState(), "sample");

    // Starts from the sample, so its nested parts are already present, and then fills in strings
    // and numbers that are hard to print.
    GameState odd = sampleState();
    odd.map = "quay \"north\"\\old";
    odd.pendingTalk = "\x01\x1f\t\n";
    odd.charted = "#.#";
    odd.dayOffset = std::numeric_limits<std::int32_t>::min();
    odd.nextEntityId = std::numeric_limits<std::uint32_t>::max();
    odd.clockHeld = std::numeric_limits<std::uint64_t>::max() - 1;
    odd.xpPaid = {"*/intro:start#2", "-/caf\xc3\xa9"};
    // A list holding one empty string is not an empty list, so the flagged member is away from its
    // default.
    odd.eventsHappened = {""};
    odd.vars = {{"flood", -7}, {"z", std::numeric_limits<std::int32_t>::max()}};
    // The name mixes characters of two, three and four bytes in UTF-8. All are valid, so none may
    // be replaced.
    odd.entities[0].sheet->name = "Zo\xc3\xab \xe2\x80\x94 \xf0\x9f\x8c\xb5";
    odd.entities[0].sheet->chems = {{"stim", std::numeric_limits<std::uint64_t>::max()}};
    odd.entities[0].sheet->look = {"scar", ""};
    // The same item twice, once with a negative count, would not be expected from play, but the
    // writer's text still has to match the value's dump.
    odd.entities[0].inventory->items = {{"rope", 2}, {"rope", -1}};
    odd.entities[0].inventory->weapon = "knife";
    odd.entities[0].combat->corpse = "ash";
    odd.objects[0].personal = {PersonalContents{3, {{"gin", 1}}}};
    // The sample has no conversation, trade, departure or table. Adding them here brings in their
    // branches of the writer as well.
    odd.conversation = Conversation{};
    odd.conversation->chosen = {"Yes.\r\n\"No.\""};
    odd.trade = TradeSession{};
    odd.departure = Departure{2, {-1, -2}, 99};
    odd.table = TableState{};
    odd.table->hand = {10, -1};
    // 0x7f is a control character that JSON allows unescaped, unlike those below 0x20, so it marks
    // the edge of the escape rule.
    odd.table->log = {"\x7f"};
    odd.papers = {DayPapers{3, {{"Front", "Tab\there"}}}};
    odd.decor = {Decoration{}};
    test::expectTextIsTheValuesDump(odd, "escapes, limits and every optional part");

    GameState broken;
    broken.map = "d\xffk";
    broken.pendingTalk = "\xc3";
    // The first string encodes a surrogate, U+D800, which has the shape of a three-byte character
    // but is not allowed in UTF-8. The second breaks off after two bytes of three. Both sit inside
    // a list, not directly in a member.
    broken.visitedMaps = {"\xed\xa0\x80", "\xe2\x82"};
    test::expectTextIsTheValuesDump(broken, "invalid UTF-8");
}

}  // namespace
}  // namespace bw
