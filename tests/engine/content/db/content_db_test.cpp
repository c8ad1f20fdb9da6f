// Loading a whole game into the content database: the sample game through both sources, the
// envelope of every content file, record folders (names, ids, duplicates, order), the finders and
// `exists` for every kind of reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "tests/engine/content/db/every_record_fields.hpp"
#include "tests/engine/content/loading_findings.hpp"
#include "schema/schema_testing.hpp"
#include "tests/engine/content/sample_game.hpp"

namespace bw::test {
namespace {

using Lines = std::vector<std::string>;

// Gathers the ids in the table's own iteration order, so comparing with a written list checks the
// order as well as the set of ids.
std::vector<std::string> keysOf(const auto& table) {
    std::vector<std::string> keys;
    for (const auto& [id, record] : table) keys.push_back(id);
    return keys;
}

// The smallest game that loads without a message: the two files the database requires.
MemorySource minimalGame() {
    // The tests below build on this so that the messages they expect come only from what they add
    // or take away. The empty palette list is enough: the file has to be there, not to hold
    // anything.
    return MemorySource{{"config.json", R"({"schemaVersion": 1})"},
                        {"palettes.json", R"({"schemaVersion": 1, "palettes": []})"}};
}

TEST(SampleGame, LoadsWithoutAnyDiagnosticThroughTheFolderAndFromMemory) {
    const FolderSource folder(sampleGameFolder());
    // An unopened folder ends the test here, ahead of a long run of differences that would hide
    // the cause.
    ASSERT_TRUE(folder.isOpen());
    const ContentDB fromFolder(folder);
    EXPECT_EQ(diagnosticLines(fromFolder.diagnostics), Lines{});

    const ContentDB fromMemory(sampleGameInMemory());
    EXPECT_EQ(diagnosticLines(fromMemory.diagnostics), Lines{});

    // Whole tables are compared, so for these members the two sources must give the same ids and
    // the same field values, not merely load without messages.
    EXPECT_EQ(fromFolder.config, fromMemory.config);
    EXPECT_EQ(fromFolder.palettes, fromMemory.palettes);
    EXPECT_EQ(fromFolder.stats, fromMemory.stats);
    EXPECT_EQ(fromFolder.worldState, fromMemory.worldState);
    EXPECT_EQ(fromFolder.surveyMap, fromMemory.surveyMap);
    EXPECT_EQ(fromFolder.npcTemplates, fromMemory.npcTemplates);
    EXPECT_EQ(fromFolder.quests, fromMemory.quests);
    EXPECT_EQ(fromFolder.maps, fromMemory.maps);
    EXPECT_EQ(fromFolder.prefabs, fromMemory.prefabs);
}

TEST(SampleGame, EveryRecordPassesItsFieldChecksAgainstTheDatabase) {
    EXPECT_EQ(everyRecordFieldFindings(ContentDB(sampleGameInMemory())), Lines{});
}

TEST(SampleGame, EveryTableAndRootFileIsFilled) {
    // Folders are compared by their id lists and root files by counts or a sample value, so a
    // record added to the sample game has to be added here too.
    const ContentDB db(sampleGameInMemory());
    EXPECT_EQ(db.config.game.title, "Dry Wells");
    EXPECT_EQ(db.config.playerTemplate, "player");
    EXPECT_EQ(db.config.simHz, 30) << "keys config.json leaves out keep their defaults";
    EXPECT_EQ(db.palettes.palettes.size(), 2u);
    EXPECT_EQ(db.stats.attributes.size(), 2u);
    EXPECT_EQ(db.stats.skills.size(), 2u);
    EXPECT_EQ(db.worldState.variables.size(), 9u);
    EXPECT_EQ(db.worldState.rules.size(), 1u);
    EXPECT_EQ(db.surveyMap.name, "The Salt Flats");
    EXPECT_EQ(keysOf(db.tiles), (Lines{"rock", "sand"}));
    EXPECT_EQ(keysOf(db.objects), (Lines{"lamp", "pump"}));
    EXPECT_EQ(keysOf(db.maps), (Lines{"cistern", "wells"}));
    EXPECT_EQ(keysOf(db.prefabs), (Lines{"well_head"}));
    EXPECT_EQ(keysOf(db.perks), (Lines{"steady_hand"}));
    EXPECT_EQ(keysOf(db.npcTemplates), (Lines{"dealer", "lookout", "player", "raider", "trader", "warden"}));
    EXPECT_EQ(keysOf(db.dialogues), (Lines{"dealer_talk", "lookout_talk", "trader_talk", "warden_greeting"}));
    EXPECT_EQ(keysOf(db.items), (Lines{"canteen", "knife", "salt"}));
    EXPECT_EQ(keysOf(db.deathStyles), (Lines{"slump"}));
    EXPECT_EQ(keysOf(db.quests), (Lines{"fix_pump"}));
    EXPECT_EQ(keysOf(db.factions), (Lines{"wardens"}));
    EXPECT_EQ(keysOf(db.achievements), (Lines{"pump_fixed"}));
}

TEST(ContentDB, FindersReturnTheFiledRecordOrNull) {
    const ContentDB db(sampleGameInMemory());
    // The pointer is asserted non-null before it is followed, here and for each finder below; a
    // plain expectation would go on and crash.
    ASSERT_NE(db.findTile("sand"), nullptr);
    EXPECT_EQ(db.findTile("sand")->name, "Sand");
    ASSERT_NE(db.findObject("pump"), nullptr);
    EXPECT_TRUE(db.findObject("pump")->task.has_value());
    ASSERT_NE(db.findMap("wells"), nullptr);
    EXPECT_EQ(db.findMap("wells")->width, 6);
    EXPECT_EQ(db.findMap("well_head"), nullptr) << "a prefab is no map";
    EXPECT_EQ(db.prefabs.at("well_head").width, 2);
    ASSERT_NE(db.findPerk("steady_hand"), nullptr);
    EXPECT_EQ(db.findPerk("steady_hand")->ranks.size(), 1u);
    ASSERT_NE(db.findNpcTemplate("warden"), nullptr);
    EXPECT_EQ(db.findNpcTemplate("warden")->level, 3);
    ASSERT_NE(db.findDialogue("warden_greeting"), nullptr);
    EXPECT_EQ(db.findDialogue("warden_greeting")->start, "hello");
    ASSERT_NE(db.findItem("knife"), nullptr);
    EXPECT_TRUE(db.findItem("knife")->weapon.has_value());
    ASSERT_NE(db.findFaction("wardens"), nullptr);
    EXPECT_EQ(db.findFaction("wardens")->startingReputation, 10);
    ASSERT_NE(db.findQuest("fix_pump"), nullptr);
    EXPECT_EQ(db.findQuest("fix_pump")->stages.size(), 2u);
    // A finder's pointer is the table's own record, not a copy.
    EXPECT_EQ(db.findTile("rock"), &db.tiles.at("rock"));

    // Lookup is by the exact text: the empty id, an unknown one, another case and a trailing space
    // all miss. No trimming or case folding takes place.
    for (const char* id : {"", "missing", "Sand", "sand "}) {
        EXPECT_EQ(db.findTile(id), nullptr) << id;
        EXPECT_EQ(db.findObject(id), nullptr) << id;
        EXPECT_EQ(db.findMap(id), nullptr) << id;
        EXPECT_EQ(db.findPerk(id), nullptr) << id;
        EXPECT_EQ(db.findNpcTemplate(id), nullptr) << id;
        EXPECT_EQ(db.findDialogue(id), nullptr) << id;
        EXPECT_EQ(db.findItem(id), nullptr) << id;
        EXPECT_EQ(db.findFaction(id), nullptr) << id;
        EXPECT_EQ(db.findQuest(id), nullptr) << id;
    }
    // Each finder searches its own table only.
    EXPECT_EQ(db.findItem("sand"), nullptr);
    EXPECT_EQ(db.findTile("knife"), nullptr);
}

TEST(ContentDB, ExistsAnswersForEveryKindOfReference) {
    const ContentDB db(sampleGameInMemory());
    struct Case {
        RefKind kind;
        const char* known;
        std::vector<const char*> unknown;  // ids of other kinds among them: each kind looks in its own place
    };
    // A colour reference is a palette id, a dot and a colour name. ui.black is found, while ui
    // lacks the dot, ui. has no colour, land.black names a colour the other palette lacks, and
    // black and .black have no palette. Likewise well_head is a prefab and so no Map.
    const Case cases[] = {
        {RefKind::Tile, "sand", {"lamp", "Sand", ""}},
        {RefKind::Object, "lamp", {"sand", "lamp2"}},
        {RefKind::Map, "wells", {"well_head", "wells2", "town_pump"}},
        {RefKind::Palette, "land", {"land.sand", "lan", ""}},
        {RefKind::PaletteColour, "ui.black", {"ui", "ui.", "land.black", "black", ".black"}},
        {RefKind::Attribute, "grit", {"blades", "Grit"}},
        {RefKind::Skill, "locks", {"wits", "lock"}},
        {RefKind::Perk, "steady_hand", {"steady"}},
        {RefKind::NpcTemplate, "warden", {"wardens"}},
        {RefKind::WorldVariable, "pump_fixed", {"cheap_water", "pump"}},
        {RefKind::Dialogue, "warden_greeting", {"warden"}},
        {RefKind::Item, "canteen", {"fix_pump"}},
        {RefKind::Quest, "fix_pump", {"asked", "canteen"}},
        {RefKind::Faction, "wardens", {"warden"}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(db.exists(c.kind, c.known)) << static_cast<int>(c.kind) << " " << c.known;
        for (const char* id : c.unknown) EXPECT_FALSE(db.exists(c.kind, id)) << static_cast<int>(c.kind) << " " << id;
    }
    // None means that no reference is declared, so there is nothing to look up and any text
    // passes, even the empty one.
    for (const char* id : {"", "anything", "NOT AN ID"}) EXPECT_TRUE(db.exists(RefKind::None, id)) << id;
    // None and the fourteen kinds above make fifteen values, numbered 0 to 14, so 15 is the first
    // past the end. A number with no kind must be answered with false, also for an id that some
    // table holds.
    for (int past : {15, 16, 255}) EXPECT_FALSE(db.exists(static_cast<RefKind>(past), "sand")) << past;
}

TEST(ContentDB, OptionalRootFilesMayBeAbsentWithoutAWord) {
    const ContentDB db(minimalGame());
    EXPECT_EQ(loadingLines(db), Lines{});
    EXPECT_EQ(db.config, GameConfig{});
    EXPECT_EQ(db.stats, StatsFile{});
    EXPECT_EQ(db.worldState, WorldState{});
    EXPECT_EQ(db.surveyMap, SurveyMap{});
    // The comparison above would pass with any default, so this pins one starting text by its
    // words.
    EXPECT_EQ(db.surveyMap.fuel.outLine, "Out of fuel.");
    // With the optional files absent their lists are empty, and a lookup there is simply answered
    // with no.
    EXPECT_FALSE(db.exists(RefKind::Attribute, "grit"));
    EXPECT_FALSE(db.exists(RefKind::Skill, "locks"));
    EXPECT_FALSE(db.exists(RefKind::WorldVariable, "pump_fixed"));
}

TEST(ContentDB, MissingRequiredFilesAreErrorsAndEverythingElseStillLoads) {
    MemorySource source = sampleGameInMemory();
    source.remove("config.json");
    source.remove("palettes.json");
    const ContentDB db(source);
    EXPECT_EQ(loadingLines(db),
              (Lines{"error: config.json: file not found", "error: palettes.json: file not found"}));
    // A missing file leaves its member as default-made; the absence does not end loading, so the
    // quest and the skills below are there.
    EXPECT_EQ(db.config, GameConfig{});
    EXPECT_EQ(db.palettes, PaletteFile{});
    EXPECT_NE(db.findQuest("fix_pump"), nullptr);
    EXPECT_EQ(db.stats.skills.size(), 2u);

    // With no file at all the answer is the same two lines: the optional root files and the empty
    // folders add nothing.
    const ContentDB empty(MemorySource{});
    EXPECT_EQ(loadingLines(empty), (Lines{"error: config.json: file not found", "error: palettes.json: file not found"}));
}

// Every file goes through the same envelope check; a file that fails it leaves nothing behind.
TEST(ContentDB, EnvelopeFailuresAreReportedOnceAndLeaveNoRecord) {
    struct Case {
        const char* name;
        std::string text;
        Lines expected;
    };
    const std::string tooNew = "file is schema version ";
    // The bounds of the number types matter here. 18446744073709551615 fits only an unsigned
    // 64-bit number; taken as signed it would be -1 and get the message meant for low versions.
    // 99999999999999999999 fits no 64-bit integer and is parsed as floating point, so it counts as
    // no integer, like 1.0. Zero and below get their own wording, down to the smallest signed
    // value.
    const Case cases[] = {
        {"version 2", R"({"schemaVersion": 2, "id": "sand"})",
         {"error: tiles/sand.json: schemaVersion: file is schema version 2, this engine reads up to 1"}},
        {"largest unsigned version", R"({"schemaVersion": 18446744073709551615, "id": "sand"})",
         {"error: tiles/sand.json: schemaVersion: file is schema version 18446744073709551615, this engine "
          "reads up to 1"}},
        {"largest signed version", R"({"schemaVersion": 9223372036854775807, "id": "sand"})",
         {"error: tiles/sand.json: schemaVersion: file is schema version 9223372036854775807, this engine "
          "reads up to 1"}},
        {"version 0", R"({"schemaVersion": 0, "id": "sand"})",
         {"error: tiles/sand.json: schemaVersion: must be 1 or higher"}},
        {"version -3", R"({"schemaVersion": -3, "id": "sand"})",
         {"error: tiles/sand.json: schemaVersion: must be 1 or higher"}},
        {"smallest signed version", R"({"schemaVersion": -9223372036854775808, "id": "sand"})",
         {"error: tiles/sand.json: schemaVersion: must be 1 or higher"}},
        {"version 1.0", R"({"schemaVersion": 1.0, "id": "sand"})",
         {"error: tiles/sand.json: schemaVersion: missing or not an integer"}},
        {"version past 64 bits", R"({"schemaVersion": 99999999999999999999, "id": "sand"})",
         {"error: tiles/sand.json: schemaVersion: missing or not an integer"}},
        {"version as a string", R"({"schemaVersion": "1", "id": "sand"})",
         {"error: tiles/sand.json: schemaVersion: missing or not an integer"}},
        {"version as a boolean", R"({"schemaVersion": true, "id": "sand"})",
         {"error: tiles/sand.json: schemaVersion: missing or not an integer"}},
        {"no version", R"({"id": "sand"})", {"error: tiles/sand.json: schemaVersion: missing or not an integer"}},
        {"top-level array", R"([{"schemaVersion": 1, "id": "sand"}])",
         {"error: tiles/sand.json: top level must be a JSON object"}},
        {"top-level number", "1", {"error: tiles/sand.json: top level must be a JSON object"}},
        {"syntax error", R"({"schemaVersion": 1, "id": "sand",})", {"error: tiles/sand.json: invalid JSON (syntax error)"}},
        {"empty file", "", {"error: tiles/sand.json: invalid JSON (syntax error)"}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh source, so its one tile file is the only thing that can cause a
        // message.
        MemorySource source = minimalGame();
        source.add("tiles/sand.json", c.text);
        const ContentDB db(source);
        EXPECT_EQ(loadingLines(db), c.expected) << c.name;
        // Where the text carries an id it matches the file name, so only the envelope can be what
        // keeps the record out.
        EXPECT_TRUE(db.tiles.empty()) << c.name;
    }

    // Root files: the same checks, the member keeps its starting value.
    MemorySource source = minimalGame();
    // The minimal game's own config.json is taken out first, so the text added next is the only
    // one under that name.
    source.remove("config.json");
    source.add("config.json", R"({"schemaVersion": 2, "simHz": 60})");
    source.add("stats.json", R"({"schemaVersion": 0, "skills": [{"id": "locks", "name": "Locks"}]})");
    source.add("worldstate.json", "[]");
    // The object is never closed, which makes this a syntax error and not a missing version.
    source.add("worldmap.json", R"({"name": "x")");
    const ContentDB db(source);
    // worldmap.json comes before worldstate.json although it was added after it: the messages
    // follow the loading order, not the source's.
    EXPECT_EQ(loadingLines(db),
              (Lines{"error: config.json: schemaVersion: file is schema version 2, this engine reads up to 1",
                     "error: stats.json: schemaVersion: must be 1 or higher",
                     "error: worldmap.json: invalid JSON (syntax error)",
                     "error: worldstate.json: top level must be a JSON object"}));
    EXPECT_EQ(db.config, GameConfig{});
    EXPECT_EQ(db.stats, StatsFile{});
    EXPECT_EQ(db.surveyMap, SurveyMap{});
    EXPECT_EQ(db.worldState, WorldState{});
}

// Files in memory of which some report more bytes than they hold: a game's folder with files too
// big to load, without writing them.
class SizedSource final : public IContentSource {
public:
    // Both arguments are taken by value and moved into the members, so the source owns its files
    // and the caller's copy stays untouched.
    SizedSource(MemorySource files, std::map<std::string, std::uint64_t, std::less<>> sizes)
        : files_(std::move(files)), sizes_(std::move(sizes)) {}
    std::vector<std::string> list(std::string_view folder) const override { return files_.list(folder); }
    // The full text is handed out even for a path with a claimed size, so it is the loader that
    // has to refuse the file on the size alone.
    std::optional<std::string> read(std::string_view path) const override { return files_.read(path); }
    std::optional<std::uint64_t> size(std::string_view path) const override {
        const auto claimed = sizes_.find(path);
        return claimed != sizes_.end() ? claimed->second : files_.size(path);
    }

private:
    MemorySource files_;
    std::map<std::string, std::uint64_t, std::less<>> sizes_;
};

// A file over the limit is reported by name and left out, required or optional, root or record;
// everything else loads. One at the limit loads.
TEST(ContentDB, AFileLargerThanAContentFileMayBeIsReportedAndTheRestLoads) {
    constexpr std::uint64_t kOver = kMaxContentFileBytes + 1;
    // 64 shifted left by 20 is 67108864, the number the messages spell out; changing the limit has
    // to change both.
    EXPECT_EQ(kMaxContentFileBytes, std::uint64_t{64} << 20);
    MemorySource files = minimalGame();
    files.remove("config.json");
    // The default config would look the same as a loaded one holding nothing but its version, so
    // simHz is set to 60 to make a loaded file show.
    files.add("config.json", R"({"schemaVersion": 1, "simHz": 60})");
    files.add("tiles/sand.json", R"({"schemaVersion": 1, "id": "sand"})");
    files.add("tiles/rock.json", R"({"schemaVersion": 1, "id": "rock"})");
    files.add("tiles/mud.json", R"({"schemaVersion": 1, "id": "mud"})");
    files.add("worldmap.json", R"({"schemaVersion": 1, "name": "Far"})");
    const std::string tooBig = "file is 67108865 bytes, a content file may be at most 67108864";
    const ContentDB db(SizedSource(files, {{"config.json", kOver},
                                           {"tiles/rock.json", kOver},
                                           {"tiles/mud.json", kMaxContentFileBytes},
                                           {"worldmap.json", kOver}}));
    EXPECT_EQ(loadingLines(db), (Lines{"error: config.json: " + tooBig, "error: tiles/rock.json: " + tooBig,
                                       "error: worldmap.json: " + tooBig}));
    EXPECT_EQ(db.config, GameConfig{});
    EXPECT_EQ(keysOf(db.tiles), (Lines{"mud", "sand"}));
    EXPECT_EQ(db.surveyMap, SurveyMap{});
}

TEST(ContentDB, RecordsAreFiledOnlyUnderTheirFileName) {
    MemorySource source = minimalGame();
    // The file name decides, not the id: dune under sand.json is refused and filed under neither
    // name. A missing id, as in rock.json, reads as an empty one and is refused likewise.
    source.add("tiles/sand.json", R"({"schemaVersion": 1, "id": "dune", "name": "Dune"})");
    source.add("tiles/rock.json", R"({"schemaVersion": 1, "name": "Rock"})");
    // Without its suffix the name .json is the empty text, which equals the missing id, so this
    // record is accepted.
    source.add("tiles/.json", R"({"schemaVersion": 1, "name": "Nameless"})");
    source.add("tiles/notes.txt", "not even JSON");
    // The suffix is matched by case and needs its dot, so this file and the one named json are
    // passed over without being parsed; their text would otherwise give a syntax error.
    source.add("tiles/a.JSON", "not even JSON");
    source.add("tiles/json", "not even JSON");
    source.add("tiles/Upper.json", R"({"schemaVersion": 1, "id": "Upper"})");
    source.add("tiles/a9.json", R"({"schemaVersion": 1, "id": "a9"})");
    source.add("tiles/a10.json", R"({"schemaVersion": 1, "id": "a10"})");
    source.add("tiles/deep/mud.json", R"({"schemaVersion": 1, "id": "mud"})");
    const ContentDB db(source);
    // sand is reported before rock, as added, whereas the table below is in id order.
    EXPECT_EQ(loadingLines(db),
              (Lines{"error: tiles/sand.json: id: id 'dune' does not match the file name 'sand'",
                     "error: tiles/rock.json: id: id '' does not match the file name 'rock'"}));
    // Byte-wise id order, whatever the listing's: upper case first, a10 before a9; ".json" with no
    // id is filed under the empty id; names of sub-folders are not the folder's own files.
    EXPECT_EQ(keysOf(db.tiles), (Lines{"", "Upper", "a10", "a9"}));
    EXPECT_EQ(db.tiles.at("").name, "Nameless");
}

// A source whose second read of a path answers with other content, as a folder changing under
// the loader would: the first record stays, the second reading's messages are still reported.
class ChangingSource final : public IContentSource {
public:
    // The folder names the same file twice, which makes the loader read it twice; other folders
    // are empty.
    std::vector<std::string> list(std::string_view folder) const override {
        return folder == "tiles" ? std::vector<std::string>{"sand.json", "sand.json"} : std::vector<std::string>{};
    }
    std::optional<std::string> read(std::string_view path) const override {
        if (path == "config.json") return R"({"schemaVersion": 1})";
        if (path == "palettes.json") return R"({"schemaVersion": 1, "palettes": []})";
        if (path != "tiles/sand.json") return std::nullopt;
        // Only reads of tiles/sand.json get this far, so the counter is theirs alone. The first
        // gives First, later ones Second with an unknown key; an extra read before filing would
        // use up the first answer.
        return ++reads_ == 1 ? R"({"schemaVersion": 1, "id": "sand", "name": "First"})"
                             : R"({"schemaVersion": 1, "id": "sand", "name": "Second", "colour": "x"})";
    }

private:
    // mutable because read is const in the interface and still has to count.
    mutable int reads_ = 0;
};

TEST(ContentDB, ASecondReadingOfAnIdReportsItsMessagesAndIsDropped) {
    const ContentDB db(ChangingSource{});
    EXPECT_EQ(db.tiles.at("sand").name, "First");
    EXPECT_EQ(loadingLines(db), Lines{"warning: tiles/sand.json: colour: unknown key, ignored (typo?)"});
}

TEST(ContentDB, AFieldOfTheWrongTypeKeepsItsDefaultAndTheRecordIsFiled) {
    MemorySource source = minimalGame();
    source.add("tiles/sand.json", R"({"schemaVersion": 1, "id": "sand", "name": "Sand", "moveCost": "slow"})");
    const ContentDB db(source);
    // Unlike a failed envelope, a wrong field type costs only that field: it is reported as an
    // error, yet the record is filed.
    EXPECT_EQ(loadingLines(db), Lines{"error: tiles/sand.json: moveCost: expected an integer, got string"});
    ASSERT_NE(db.findTile("sand"), nullptr);
    // Compared with a fresh TileDef, so the test holds whatever number the default is.
    EXPECT_EQ(db.findTile("sand")->moveCost, TileDef{}.moveCost);
    EXPECT_EQ(db.findTile("sand")->name, "Sand");
}

// Files are loaded in a fixed order; each one below fails its envelope, so the messages show it.
TEST(ContentDB, FilesLoadInTheirFixedOrder) {
    MemorySource source;
    // The files are added close to back to front, so an order taken from the source would not pass
    // for the loader's own.
    const char* const folders[] = {"achievements", "prefabs", "factions", "quests", "death_styles", "items",
                                   "dialogue", "npcs", "perks", "maps", "objects", "tiles"};
    for (const char* folder : folders) source.add(std::string(folder) + "/x.json", "[]");
    for (const char* root : {"worldstate.json", "worldmap.json", "stats.json", "palettes.json", "config.json"})
        source.add(root, "[]");
    const ContentDB db(source);
    Lines files;
    // Each file holds [], valid JSON but no object, and so gives exactly one finding; the list of
    // file names is then the loading order.
    for (const auto& entry : loadingFindings(db)) files.push_back(entry.file);
    EXPECT_EQ(files, (Lines{"config.json", "palettes.json", "stats.json", "tiles/x.json", "objects/x.json",
                            "maps/x.json", "perks/x.json", "npcs/x.json", "dialogue/x.json", "items/x.json",
                            "death_styles/x.json", "quests/x.json", "factions/x.json", "achievements/x.json",
                            "prefabs/x.json", "worldmap.json", "worldstate.json"}));
}

TEST(ContentDB, EveryFolderFilesItsOwnRecordType) {
    MemorySource source = minimalGame();
    // One text serves all the folders because version and id are enough for a record to be filed;
    // everything else takes its default.
    const std::string record = R"({"schemaVersion": 1, "id": "same"})";
    for (const char* folder : {"tiles", "objects", "maps", "perks", "npcs", "dialogue", "items", "death_styles",
                               "quests", "factions", "achievements", "prefabs"})
        source.add(std::string(folder) + "/same.json", record);
    const ContentDB db(source);
    EXPECT_EQ(loadingLines(db), Lines{});
    // Each of the twelve folders adds one, so a dropped record makes the sum fall short.
    EXPECT_EQ(db.tiles.size() + db.objects.size() + db.maps.size() + db.perks.size() + db.npcTemplates.size() +
                  db.dialogues.size() + db.items.size() + db.deathStyles.size() + db.quests.size() +
                  db.factions.size() + db.achievements.size() + db.prefabs.size(),
              12u);
    // The same id in maps/ and prefabs/: two records, and only the map counts as a map.
    EXPECT_TRUE(db.exists(RefKind::Map, "same"));
    EXPECT_EQ(db.findMap("same"), &db.maps.at("same"));
    EXPECT_EQ(db.prefabs.count("same"), 1u);
    // The npcs and death_styles folders do not bear the names of their tables, so a record of each
    // is looked up to show where it went.
    EXPECT_EQ(db.findNpcTemplate("same")->level, NpcTemplate{}.level);
    EXPECT_EQ(db.deathStyles.at("same").dyingFrames, DeathStyle{}.dyingFrames);
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

TEST(Lookups, StatsAndWorldVariablesAnswerTheFirstExactMatch) {
    std::vector<StatDef> stats(3);
    stats[0].id = "grit";
    stats[1].id = "wits";
    stats[2].id = "wits";
    // Pointers are compared, not ids, because stats[1] and stats[2] share the id wits and only the
    // address shows that the first was returned.
    EXPECT_EQ(findStatDef(stats, "wits"), &stats[1]);
    EXPECT_EQ(findStatDef(stats, "grit"), &stats[0]);
    for (const char* id : {"", "Wits", "wit", "wits "}) EXPECT_EQ(findStatDef(stats, id), nullptr) << id;
    EXPECT_EQ(findStatDef({}, "grit"), nullptr);

    WorldState state;
    state.variables.resize(2);
    state.variables[0].id = "pump";
    state.variables[1].id = "pump";
    // The same first-match rule holds for variables; pum, a mere prefix, finds nothing.
    EXPECT_EQ(state.findVariable("pump"), &state.variables[0]);
    EXPECT_EQ(state.findVariable("pum"), nullptr);
    EXPECT_EQ(WorldState{}.findVariable(""), nullptr);
}

}  // namespace
}  // namespace bw::test
