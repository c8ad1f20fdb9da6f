// Reading records through their field lists: every field kind, message order and paths, what a
// member holds after an error, optional and list members, enumerations, unknown keys and the
// depth limit on records nested in records.
#include <gtest/gtest.h>

#include "schema/schema_testing.hpp"
#include "tests/schema/sample_records.hpp"

namespace bw::sample {
namespace {

ordered_json parsed(const char* text) { return ordered_json::parse(text); }

// Reads `json` into `record` at `path` and gives the diagnostics as text lines.
template <class R>
std::vector<std::string> read(const ordered_json& json, R& record, std::string_view path = "") {
    Diagnostics diagnostics;
    readObject(json, record, {diagnostics, "f.json"}, path);
    return diagnosticLines(diagnostics);
}

using Lines = std::vector<std::string>;

TEST(ReadObject, EveryKindReadsFromAFullDocument) {
    // Has a key for each of the 19 fields. A few inner values are left out on purpose: the count
    // of "rope" and the x of `home` must come from the defaults.
    const ordered_json document = parsed(R"({
        "id": "Some Id", "name": "Bram", "level": -4, "colour": 4294967295, "hidden": true,
        "weather": "storm", "tags": ["a", "b"], "lines": ["one"], "steps": [10, 20],
        "at": {"x": -1, "y": 2}, "stacks": [{"item": "rope"}, {"item": "tin", "count": 0}],
        "spare": {"item": "knife", "count": 2}, "limit": 5, "forecast": "clear",
        "contents": [{"item": "a"}], "note": "hi", "when": {"any": [{"var": "v", "gte": 1}]},
        "extra": {"b": 1, "a": [true]}, "home": {"y": 9}
    })");
    // Starts from the defaults and sets what the document names, so a member the reader changed by
    // mistake shows up in the comparison.
    Everything expected;
    expected.id = "Some Id";
    expected.name = "Bram";
    expected.level = -4;  // limits are the validator's, never the reader's
    expected.colour = 4294967295u;
    expected.hidden = true;
    expected.weather = Weather::Storm;
    expected.tags = {"a", "b"};
    expected.lines = {"one"};
    expected.steps = {10, 20};
    expected.at = {-1, 2};
    // The first count is Stack's default of 1, as the document gives none; the second is an
    // explicit 0 that must not be taken for a missing one.
    expected.stacks = {{"rope", 1}, {"tin", 0}};
    expected.spare = Stack{"knife", 2};
    expected.limit = 5;
    expected.forecast = Weather::Clear;
    expected.contents = std::vector<Stack>{{"a", 1}};
    expected.note = "hi";
    expected.when.any = {Check{{}, {}, "v", 1}};
    expected.extra = parsed(R"({"b": 1, "a": [true]})");
    // The document has only y, so x keeps the 7 from the record's default.
    expected.home = {7, 9};

    Everything record;
    EXPECT_EQ(read(document, record), Lines{});
    EXPECT_EQ(record, expected);
    // Looks at the order directly: "b" comes first in the document and would come second if the
    // keys were sorted.
    EXPECT_EQ(record.extra.begin().key(), "b");
}

TEST(ReadObject, AnEmptyObjectLeavesTheDefaults) {
    Everything record;
    EXPECT_EQ(read(parsed("{}"), record), Lines{});
    EXPECT_EQ(record, Everything{});
}

TEST(ReadObject, NullForEveryKeyGivesOneErrorPerFieldInListOrder) {
    Everything record;
    // Set beforehand, because on optionals that are already empty nobody could see that null
    // empties them.
    record.spare = Stack{};
    record.limit = 3;
    // Thirteen of the 19 fields complain. The five optionals accept null as absent, and `extra`
    // takes any JSON value, so those six give no line.
    const Lines got = read(nullsDocument<Everything>(), record, "npcs[2]");
    EXPECT_EQ(got, diagnosticLines(expectedNullDiagnostics<Everything>("f.json", "npcs[2]")));
    // The helper's expectations written out once, so the helper itself is checked.
    EXPECT_EQ(got, (Lines{
                       "error: f.json: npcs[2].id: expected an id string, got null",
                       "error: f.json: npcs[2].name: expected a string, got null",
                       "error: f.json: npcs[2].level: expected an integer, got null",
                       "error: f.json: npcs[2].colour: expected an integer, got null",
                       "error: f.json: npcs[2].hidden: expected true or false, got null",
                       "error: f.json: npcs[2].weather: expected a string, got null",
                       "error: f.json: npcs[2].tags: expected an array, got null",
                       "error: f.json: npcs[2].lines: expected an array, got null",
                       "error: f.json: npcs[2].steps: expected an array, got null",
                       "error: f.json: npcs[2].at: expected an object, got null",
                       "error: f.json: npcs[2].stacks: expected an array, got null",
                       "error: f.json: npcs[2].when: expected an object, got null",
                       "error: f.json: npcs[2].home: expected an object, got null",
                   }));
    // Null empties the optionals and is stored by the raw member; nothing else changes.
    Everything expected;
    expected.extra = nullptr;
    EXPECT_EQ(record, expected);
}

TEST(ReadObject, ANonObjectLeavesTheRecordUntouched) {
    for (const char* json : {"null", "[1, 2]", "\"x\"", "3", "2.5", "false"}) {
        Everything record;
        // Values unlike the defaults, so that a reader which reset the record before finding the
        // wrong type would be caught.
        record.level = 9;
        record.tags = {"t"};
        // The message uses the library's type names, in which 3 and 2.5 are both "number".
        const std::string got = parsed(json).type_name();
        EXPECT_EQ(read(parsed(json), record, "effects"), Lines{"error: f.json: effects: expected an object, got " + got});
        Everything expected;
        expected.level = 9;
        expected.tags = {"t"};
        EXPECT_EQ(record, expected) << json;
    }
}

TEST(ReadObject, MessagesComeFieldByFieldDepthFirstThenUnknownKeysInDocumentOrder) {
    // The document's order differs from the field list's on purpose. `level` comes after `stacks`
    // here but is reported first, and "zz" opens the document but is reported after all the known
    // fields. Inside a list each element is finished, unknown keys included, before the next one
    // starts.
    const ordered_json document = parsed(R"({
        "zz": 1,
        "stacks": [{"count": "x", "q": 1}, 5],
        "level": "hi",
        "Level": 2,
        "when": {"any": [{}, {"all": [{"Var": "v", "var": 7}]}], "hm": 0},
        "aa": {"level": 1}
    })");
    Everything record;
    // The unknown "aa" gives a single warning: its value isn't looked into, although it holds a
    // key the record knows. "Level" is unknown because keys must match in case.
    EXPECT_EQ(read(document, record, "root"),
              (Lines{
                  "error: f.json: root.level: expected an integer, got string",
                  "error: f.json: root.stacks[0].count: expected an integer, got string",
                  "warning: f.json: root.stacks[0].q: unknown key, ignored (typo?)",
                  "error: f.json: root.stacks[1]: expected an object, got number",
                  "error: f.json: root.when.any[1].all[0].var: expected an id string, got number",
                  "warning: f.json: root.when.any[1].all[0].Var: unknown key, ignored (typo?)",
                  "warning: f.json: root.when.hm: unknown key, ignored (typo?)",
                  "warning: f.json: root.zz: unknown key, ignored (typo?)",
                  "warning: f.json: root.Level: unknown key, ignored (typo?)",
                  "warning: f.json: root.aa: unknown key, ignored (typo?)",
              }));
    // Failed elements stay in place as fresh defaults; failed members keep their value.
    EXPECT_EQ(record.stacks, (std::vector<Stack>{Stack{}, Stack{}}));
    EXPECT_EQ(record.level, 3);
    ASSERT_EQ(record.when.any.size(), 2u);
    // The innermost record is kept in its list although its only known key had the wrong type.
    EXPECT_EQ(record.when.any[1].all, std::vector<Check>{Check{}});
}

// Shows the three ways a member can behave: missing keys and wrong types keep what was held, a
// nested record is updated key by key, and a list of the right type replaces the old one, even
// when it is empty.
TEST(ReadObject, OnlyKeysPresentChangeAPrefilledRecord) {
    Everything record;
    record.name = "kept";
    record.tags = {"kept"};
    record.stacks = {{"kept", 4}};
    record.at = {5, 6};
    EXPECT_EQ(read(parsed(R"({"level": 8, "at": {"y": 1}, "stacks": "no", "tags": []})"), record),
              Lines{"error: f.json: stacks: expected an array, got string"});
    EXPECT_EQ(record.name, "kept");
    EXPECT_EQ(record.level, 8);
    EXPECT_EQ(record.at, (TilePos{5, 1}));  // nested records read in place
    EXPECT_EQ(record.stacks, (std::vector<Stack>{{"kept", 4}}));
    EXPECT_TRUE(record.tags.empty());
}

// Optionals differ from plain members here. A plain member keeps its old value after an error,
// while an optional given anything but null ends up set, holding a fresh value with whatever could
// be read into it.
TEST(ReadObject, OptionalMembersHoldAFreshValueWheneverTheValueIsNotNull) {
    struct Case {
        const char* name;
        const char* json;
        // Just the path and the message; the part common to all lines is put in front when the
        // case runs.
        const char* error;  // null: none
        void (*check)(const Everything&);
    };
    const Case cases[] = {
        {"null empties a set record", R"({"spare": null})", nullptr,
         [](const Everything& r) { EXPECT_FALSE(r.spare); }},
        {"wrong type stores the default", R"({"spare": "x"})", "spare: expected an object, got string",
         [](const Everything& r) { EXPECT_EQ(r.spare, Stack{}); }},
        {"object is read into a fresh record", R"({"spare": {"count": 5}})", nullptr,
         [](const Everything& r) { EXPECT_EQ(r.spare, (Stack{"", 5})); }},
        {"fraction stores 0", R"({"limit": 2.5})", "limit: expected an integer, got number",
         [](const Everything& r) { EXPECT_EQ(r.limit, 0); }},
        {"out of range stores 0", R"({"limit": 3000000000})", "limit: number 3000000000 is out of range",
         [](const Everything& r) { EXPECT_EQ(r.limit, 0); }},
        {"null empties an integer", R"({"limit": null})", nullptr, [](const Everything& r) { EXPECT_FALSE(r.limit); }},
        {"unknown name stores value 0", R"({"forecast": "fog"})",
         "forecast: unknown value 'fog' (allowed: clear, dust, storm)",
         [](const Everything& r) { EXPECT_EQ(r.forecast, Weather::Clear); }},
        {"enum as number", R"({"forecast": 2})", "forecast: expected a string, got number",
         [](const Everything& r) { EXPECT_EQ(r.forecast, Weather::Clear); }},
        {"optional list", R"({"contents": [{"item": "a"}, 1]})", "contents[1]: expected an object, got number",
         [](const Everything& r) { EXPECT_EQ(r.contents, (std::vector<Stack>{{"a", 1}, {}})); }},
        {"optional list, wrong type", R"({"contents": {}})", "contents: expected an array, got object",
         [](const Everything& r) { EXPECT_EQ(r.contents, std::vector<Stack>{}); }},
        {"optional text, wrong type", R"({"note": 5})", "note: expected a string, got number",
         [](const Everything& r) { EXPECT_EQ(r.note, ""); }},
    };
    for (const auto& c : cases) {
        Everything record;
        // The five optionals start out set to values no case expects, so an old value that was
        // left standing shows. With `limit` at 2.5 the result must be 0; a 9 would mean that the
        // old value was kept.
        record.spare = Stack{"old", 9};
        record.limit = 9;
        record.forecast = Weather::Storm;
        record.contents = std::vector<Stack>{{"old", 9}};
        record.note = "old";
        const Lines expected = c.error ? Lines{std::string("error: f.json: ") + c.error} : Lines{};
        EXPECT_EQ(read(parsed(c.json), record), expected) << c.name;
        c.check(record);
    }
}

TEST(ReadEnum, ExactNamesOnly) {
    struct Case {
        const char* json;
        Weather expected;
        const char* error;
    };
    const Case cases[] = {
        {R"("storm")", Weather::Storm, nullptr},
        {R"("clear")", Weather::Clear, nullptr},
        {R"("Storm")", Weather::Dust, "error: f: w: unknown value 'Storm' (allowed: clear, dust, storm)"},
        {R"("")", Weather::Dust, "error: f: w: unknown value '' (allowed: clear, dust, storm)"},
        {"1", Weather::Dust, "error: f: w: expected a string, got number"},
    };
    for (const auto& c : cases) {
        Diagnostics diagnostics;
        // Starts at Dust, which isn't the enumeration's value 0, so the refused names show that
        // readEnum leaves the target alone and doesn't store a zero. Storing 0 is what happens for
        // an optional, which starts from a fresh value.
        Weather weather = Weather::Dust;
        readEnum(parsed(c.json), weather, {diagnostics, "f"}, "w");
        EXPECT_EQ(weather, c.expected) << c.json;
        EXPECT_EQ(diagnosticLines(diagnostics), c.error ? Lines{c.error} : Lines{}) << c.json;
    }
    EXPECT_EQ(enumName(Weather::Storm), "storm");
    // A value with no name in the table gives an empty text, and that is what the writer puts in
    // the JSON for it.
    EXPECT_EQ(enumName(static_cast<Weather>(9)), "");
}

TEST(ReadArray, OneFreshElementPerArrayElement) {
    Diagnostics diagnostics;
    // The old element must be gone afterwards: the list is replaced, not added to.
    std::vector<Stack> stacks{{"old", 2}};
    // The second element isn't an object and still takes up a place as a default Stack, so
    // positions in the list go on matching the indices in the messages.
    readArray(parsed(R"([{"item": "a", "count": 3}, [], {"nope": 1}])"), stacks, {diagnostics, "f"}, "items");
    EXPECT_EQ(stacks, (std::vector<Stack>{{"a", 3}, {}, {}}));
    EXPECT_EQ(diagnosticLines(diagnostics), (Lines{"error: f: items[1]: expected an object, got array",
                                                   "warning: f: items[2].nope: unknown key, ignored (typo?)"}));
    // An object where an array is expected leaves the list alone, so the three elements from the
    // read above are still there.
    readArray(parsed("{}"), stacks, {diagnostics, "f"}, "items");
    EXPECT_EQ(stacks.size(), 3u);
}

TEST(ReadObject, ACustomFieldIsReadByItsNamedReader) {
    Everything record;
    EXPECT_EQ(read(parsed(R"({"home": [1, 2]})"), record), Lines{"error: f.json: home: expected an object, got array"});
    EXPECT_EQ(record.home, (TilePos{7, 8}));
    // Continues with the same record: x is taken, y keeps its 8, and z is warned about, so the
    // field's own reader checks for unknown keys as well.
    EXPECT_EQ(read(parsed(R"({"home": {"x": 1, "z": 0}})"), record),
              Lines{"warning: f.json: home.z: unknown key, ignored (typo?)"});
    EXPECT_EQ(record.home, (TilePos{1, 8}));
}

// {"all": [{"all": [ ... ]}]} with `levels` records.
std::string chain(std::size_t levels) {
    // Puts `levels - 1` wrappers around an empty record, so one level is just "{}" and three
    // levels are {"all": [{"all": [{}]}]}.
    std::string text;
    for (std::size_t i = 1; i < levels; ++i) text += R"({"all": [)";
    text += "{}";
    for (std::size_t i = 1; i < levels; ++i) text += "]}";
    return text;
}

// Counts the records along the first element of each `all`, starting at 1 for the record itself.
// It walks in a loop and looks at no other branch, which is enough for what chain() makes.
std::size_t depthOf(const Check& test) {
    std::size_t depth = 1;
    for (const Check* node = &test; !node->all.empty(); node = &node->all.front()) ++depth;
    return depth;
}

TEST(ReadObject, RecordsNestedPastTheLimitStopWithOneErrorWhereItWasHit) {
    // Read as the outermost record, a Check may be nested exactly as deep as the limit.
    Check fits;
    EXPECT_EQ(read(parsed(chain(kMaxReadDepth).c_str()), fits), Lines{});
    EXPECT_EQ(depthOf(fits), kMaxReadDepth);

    // Built in code: far deeper than any text the parser accepts, and than the stack could recurse.
    ordered_json deep = ordered_json::object();
    // Each turn wraps the value so far in one more record, which makes 100001 of them in the end.
    // The moves matter: copying a JSON value recurses through it, which a value this deep would
    // not survive.
    for (int i = 0; i < 100000; ++i) {
        ordered_json outer = ordered_json::object();
        outer["all"] = ordered_json::array();
        outer["all"].push_back(std::move(deep));
        deep = std::move(outer);
    }
    // The outer record takes up the first of the 64 levels and `when` the second, so the 64th
    // Check, 63 steps below `when`, is the first one past the limit. The error names its path.
    std::string path = "when";
    for (std::uint32_t i = 1; i < kMaxReadDepth; ++i) path += ".all[0]";
    // Takes the value itself, not a reference, so that the deep one can be moved in and on into
    // the document without being copied.
    const auto check = [&path](ordered_json when) {
        // "zz" first: an order-keeping object copies its members as it grows.
        ordered_json document = ordered_json::object();
        document["zz"] = 0;
        document["when"] = std::move(when);
        Everything record;
        EXPECT_EQ(read(document, record), (Lines{"error: f.json: " + path + ": nested too deeply (more than 64 levels)",
                                                 "warning: f.json: zz: unknown key, ignored (typo?)"}));
        // The refused record remains in its parent's list as a default one, so the chain still
        // counts 64 Checks although the last was not read.
        EXPECT_EQ(depthOf(record.when), kMaxReadDepth);
    };
    // Two levels more than the limit, so there is something below the refused record; it must add
    // no messages, and the warning for "zz" shows that the outer record is still finished.
    check(parsed(chain(kMaxReadDepth + 2).c_str()));
    // The same expectations for the value of 100001 levels: the result may not depend on how much
    // lies beyond the limit.
    check(std::move(deep));
}

TEST(IsKnownKey, ComparesWholeKeysExactly) {
    EXPECT_TRUE(isKnownKey<Everything>("level"));
    EXPECT_TRUE(isKnownKey<Everything>("home"));
    EXPECT_FALSE(isKnownKey<Everything>("Level"));
    // A prefix of a known key, and below it the empty key: a comparison over just the shorter
    // length would accept both.
    EXPECT_FALSE(isKnownKey<Everything>("leve"));
    EXPECT_FALSE(isKnownKey<Everything>(""));
    // Known to Everything but not to Stack, so the lookup depends on the record type.
    EXPECT_FALSE(isKnownKey<Stack>("level"));
}

TEST(FieldInfosOf, GivesTheRowsInListOrderWithTheirFlags) {
    const auto rows = fieldInfosOf<Everything>();
    ASSERT_EQ(rows.size(), 19u);
    // Properties that aren't named keep FieldInfo's defaults, so comparing whole rows also proves
    // that no other flag is set.
    FieldInfo id{.key = "id", .label = "ID", .notOverridable = true, .required = true};
    FieldInfo name{.key = "name", .label = "Name", .help = "Shown in the editor"};
    FieldInfo level{.key = "level", .label = "Level", .min = 1, .max = 10};
    FieldInfo home{.key = "home", .label = "Home", .refKind = RefKind::Map};
    EXPECT_EQ(rows[0], id);
    EXPECT_EQ(rows[1], name);
    EXPECT_EQ(rows[2], level);
    EXPECT_EQ(rows[18], home);
    // The fifth row is `hidden`, the field that a default record leaves out of its JSON.
    EXPECT_TRUE(rows[4].omitIfDefault);
    EXPECT_EQ(fieldInfosOf<Stack>()[0], (FieldInfo{.key = "item", .label = "Item", .required = true,
                                                   .refKind = RefKind::Item}));
    // A limit can have one side only: a count has a least value and no greatest. The reader
    // doesn't apply it, which is why a count of 0 is read without a message elsewhere in these
    // tests.
    EXPECT_EQ(fieldInfosOf<Stack>()[1].min, 1);
    EXPECT_FALSE(fieldInfosOf<Stack>()[1].max.has_value());
}

// Field lists are constants: a whole list can be built at compile time.
constexpr std::size_t countRows() {
    std::size_t rows = 0;
    // The parameter is generic because rows for members of different types can have types of their
    // own.
    Everything::reflect([&rows](const auto&) { ++rows; });
    return rows;
}
// Breaks the build, not just a test, when the number of fields changes; the row count in the test
// above has to change with it.
static_assert(countRows() == 19);

}  // namespace
}  // namespace bw::sample
