// Reading the library document: what an accepted document gives, and which message each refusal
// gets, the order of the checks deciding between several faults.
#include "launcher/library.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace bw::launcher;
using nlohmann::json;

namespace {

// An entry that passes every check, from which the refusal tests make their faulty ones. Several
// values are built from the id, so entries mixed up with each other would show. "releaseNotes" is
// a key the reader has no field for and must pass over.
json goodGame(const std::string& id) {
    return json{{"id", id},
                {"title", "BRAMWICK: " + id},
                {"tagline", "A short one"},
                {"description", "Longer words."},
                {"length", "an evening"},
                {"cover", id + "_cover"},
                {"art", id + "_art"},
                {"availability", "in_development"},
                {"manifest", {{"linux", "https://site/" + id + "/linux.json"}, {"windows", "https://site/w.json"}}},
                {"exe", {{"linux", "bin/" + id}, {"windows", "bin/" + id + ".exe"}}},
                {"saveFolder", {{"linux", "$HOME/.local/share/" + id}}},
                {"page", "https://site/" + id},
                {"releaseNotes", "ignored"}};
}

TEST(Library, ReadsEveryFieldForThePlatform) {
    // In nlohmann's brace lists, a list made up only of pairs that begin with a string becomes an
    // object, and other lists become arrays. So the outer braces give an object and the two games
    // an array.
    const json doc{{"schema", 1}, {"games", {goodGame("first"), goodGame("second")}}, {"extra", 5}};
    const auto library = parseLibrary(doc.dump(), "linux");
    ASSERT_TRUE(library.ok()) << library.error();
    EXPECT_EQ(library->schema, 1);
    ASSERT_EQ(library->games.size(), 2u);
    EXPECT_EQ(library->games[1].id, "second");  // document order
    // The values follow the order of GameEntry's members. Where the document has one value for
    // each platform, the linux one is expected.
    const GameEntry want{"first",
                         "BRAMWICK: first",
                         "A short one",
                         "Longer words.",
                         "an evening",
                         "first_cover",
                         "first_art",
                         Availability::InDevelopment,
                         "https://site/first/linux.json",
                         "bin/first",
                         "$HOME/.local/share/first",
                         "https://site/first"};
    EXPECT_EQ(library->games[0], want);
}

TEST(Library, PlatformValuesAndDefaults) {
    // Besides the id and title, each field here is given once for all platforms, lacks linux, has
    // the wrong type or is absent, and the entry must still be accepted. Such optional fields read
    // as empty instead of refusing the library.
    json game{{"id", "g"},
              {"title", "G"},
              {"manifest", "https://site/all.json"},  // one value for every platform
              {"exe", {{"windows", "g.exe"}}},         // none for linux
              {"saveFolder", 7},                       // wrong type reads as empty
              {"tagline", json::array()}};
    const auto library = parseLibrary(json{{"games", {game}}}.dump(), "linux");
    ASSERT_TRUE(library.ok()) << library.error();
    const GameEntry& entry = library->games.at(0);
    EXPECT_EQ(entry.manifest, "https://site/all.json");
    EXPECT_EQ(entry.exe, "");
    EXPECT_EQ(entry.saveFolder, "");
    EXPECT_EQ(entry.tagline, "");
    // The entry has no availability at all, which counts as free. An unknown word is refused
    // instead, as the entry refusals show.
    EXPECT_EQ(entry.availability, Availability::Free);
    EXPECT_EQ(entry.page, "");

    game["availability"] = "free";
    game["manifest"] = "https://";  // the bare prefix passes: the rule is a prefix test
    EXPECT_TRUE(parseLibrary(json{{"games", {game}}}.dump(), "linux").ok());
    game["manifest"] = 12;  // a number leaves the game without a manifest on every platform
    // Reading for windows this time also shows that the program missing for linux above is found
    // in the same entry.
    const auto numeric = parseLibrary(json{{"games", {game}}}.dump(), "windows");
    ASSERT_TRUE(numeric.ok());
    EXPECT_EQ(numeric->games[0].manifest, "");
    EXPECT_EQ(numeric->games[0].exe, "g.exe");
}

// An empty list is accepted, while a document without the list is refused. The missing schema
// reads as 1.
TEST(Library, EmptyGameListIsALibrary) {
    const auto library = parseLibrary(R"({"games": []})", "linux");
    ASSERT_TRUE(library.ok());
    EXPECT_EQ(library->schema, 1);
    EXPECT_TRUE(library->games.empty());
}

TEST(Library, DocumentRefusals) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const std::string newer = "the library is a newer kind (schema ";
    // Text that is valid JSON but not an object gets the same message as malformed text, and
    // comments aren't accepted. 4294967297 is 2^32 + 1: cut to 32 bits it would become 1 and pass,
    // so the number must be judged at its full width. 1e20 is past the 64-bit integers too, yet
    // the message writes out its digits. A schema of null is refused, not treated as missing.
    const Case cases[] = {
        {"array", "[]", "the library isn't JSON"},
        {"string", "\"library\"", "the library isn't JSON"},
        {"malformed", "{\"games\": [", "the library isn't JSON"},
        {"comment", "{/* no */ \"games\": []}", "the library isn't JSON"},
        {"empty text", "", "the library isn't JSON"},
        {"empty object", "{}", "the library lists no games"},
        {"games not array", R"({"games": {}})", "the library lists no games"},
        {"schema 2 first", R"({"schema": 2, "games": []})", newer + "2): update the launcher"},
        {"schema 0", R"({"schema": 0, "games": []})", newer + "0): update the launcher"},
        {"schema negative", R"({"schema": -1, "games": []})", newer + "-1): update the launcher"},
        {"schema past 32 bits", R"({"schema": 4294967297, "games": []})",
         newer + "4294967297): update the launcher"},
        {"schema huge float", R"({"schema": 1e20, "games": []})",
         newer + "100000000000000000000): update the launcher"},
        {"schema 2.5", R"({"schema": 2.5, "games": []})", newer + "2): update the launcher"},
        {"schema string", R"({"schema": "1", "games": []})", "the library's schema isn't a number"},
        {"schema null", R"({"schema": null, "games": []})", "the library's schema isn't a number"},
    };
    for (const Case& c : cases) {
        const auto library = parseLibrary(c.text, "linux");
        // A fatal assertion, since there is no error to compare when the library was accepted. It
        // ends the whole test, so the cases after it don't run.
        ASSERT_FALSE(library.ok()) << c.name;
        EXPECT_EQ(library.error(), c.message) << c.name;
    }
    // 1.7 becomes 1, the accepted schema, just as 2.5 became 2 in the refusals above.
    EXPECT_TRUE(parseLibrary(R"({"schema": 1.7, "games": []})", "linux").ok()) << "the fraction is dropped";
}

// The checks run in the order id, title, availability, manifest, page, program path. The cases
// with two or more faults pin that order: the message must belong to the earliest faulty field, so
// moving a check changes what the user is told.
TEST(Library, EntryRefusalsInCheckOrder) {
    struct Case {
        const char* name;
        json changes;  // merged into a good entry; null removes a key
        std::string message;
    };
    // The 41-byte id is made of allowed letters, so its length alone refuses it, and the message
    // quotes it whole. The 5000-byte values are cut to their first 160 bytes plus "...", which
    // keeps the message short. An id that is missing or a number reads as empty and is quoted as
    // ''.
    const Case cases[] = {
        {"bad id quoted", {{"id", "My_Game"}}, "a game in the library has a bad id: 'My_Game'"},
        {"41-byte id", {{"id", std::string(41, 'a')}},
         "a game in the library has a bad id: '" + std::string(41, 'a') + "'"},
        {"long id cut", {{"id", std::string(5000, 'A')}},
         "a game in the library has a bad id: '" + std::string(160, 'A') + "...'"},
        {"missing id", {{"id", nullptr}}, "a game in the library has a bad id: ''"},
        {"numeric id", {{"id", 5}}, "a game in the library has a bad id: ''"},
        {"bad id before everything", {{"id", "X"}, {"title", ""}, {"manifest", "http://x"}},
         "a game in the library has a bad id: 'X'"},
        {"no title", {{"title", ""}}, "g has no title"},
        {"numeric title", {{"title", 3}}, "g has no title"},
        {"title before manifest", {{"title", nullptr}, {"manifest", "http://x"}}, "g has no title"},
        {"availability case", {{"availability", "Free"}}, "g: unknown availability 'Free'"},
        {"long availability cut", {{"availability", std::string(5000, 'x')}},
         "g: unknown availability '" + std::string(160, 'x') + "...'"},
        {"availability before manifest", {{"availability", "soon"}, {"manifest", "HTTPS://x"}},
         "g: unknown availability 'soon'"},
        {"http manifest", {{"manifest", "http://site/m.json"}}, "g: its manifest isn't an https address"},
        {"capital scheme", {{"manifest", {{"linux", "HTTPS://site/m.json"}}}},
         "g: its manifest isn't an https address"},
        {"manifest before page", {{"manifest", "ftp://m"}, {"page", "http://p"}},
         "g: its manifest isn't an https address"},
        {"http page", {{"page", "http://site"}}, "g: its page isn't an https address"},
        {"page before exe", {{"page", "site"}, {"exe", "/x"}}, "g: its page isn't an https address"},
        {"absolute exe", {{"exe", "/game.exe"}}, "g: its program's path isn't inside its folder"},
        {"backslash exe", {{"exe", "..\\game.exe"}}, "g: its program's path isn't inside its folder"},
        {"climbing exe", {{"exe", {{"linux", "bin/../x"}}}}, "g: its program's path isn't inside its folder"},
    };
    for (const Case& c : cases) {
        json game = goodGame("g");
        // A merge patch works key by key inside objects: a change to the linux manifest or program
        // leaves the windows one in place, whereas a plain string replaces the whole platform
        // object.
        game.merge_patch(c.changes);
        // The faulty entry comes second, behind a sound one, so a single bad entry must refuse the
        // whole library and not merely be dropped from it.
        const auto library = parseLibrary(json{{"games", {goodGame("first"), game}}}.dump(), "linux");
        ASSERT_FALSE(library.ok()) << c.name;
        EXPECT_EQ(library.error(), c.message) << c.name;
    }
}

TEST(Library, ElementsAndDuplicates) {
    struct Case {
        const char* name;
        json games;
        std::string message;
    };
    // This entry has two faults, a repeated id and no title. The expected message shows that the
    // duplicate check runs before the title check, so it comes straight after the id check.
    json duplicateWithNoTitle = goodGame("first");
    duplicateWithNoTitle.erase("title");
    // The repeated id stands two places after its first use, so comparing neighbours wouldn't find
    // it. In the first case the second element is a plain string, which has no id to quote, so its
    // message names none.
    const Case cases[] = {
        {"not an object", json::array({goodGame("first"), "second"}), "a game in the library isn't an object"},
        {"duplicate", json::array({goodGame("first"), goodGame("other"), goodGame("first")}),
         "the library lists first twice"},
        {"duplicate before title", json::array({goodGame("first"), duplicateWithNoTitle}),
         "the library lists first twice"},
    };
    for (const Case& c : cases) {
        const auto library = parseLibrary(json{{"games", c.games}}.dump(), "linux");
        ASSERT_FALSE(library.ok()) << c.name;
        EXPECT_EQ(library.error(), c.message) << c.name;
    }
}

}  // namespace
