// Writing records through their field lists: every field kind in list order, the omit-if-default
// rule against the default-made record (non-zero and present-optional defaults included), absent
// optionals never written as null, enumerations outside their table, custom fields with and without
// a write function, round trips through the reader, and the text writer giving the value's bytes.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "schema/schema_testing.hpp"
#include "tests/schema/sample_records.hpp"

namespace bw::sample {
namespace {

ordered_json parsed(const char* text) { return ordered_json::parse(text); }

std::string compact(const ordered_json& value) { return dumpJsonCompact(value); }

// Reads `json` into a default-made record and returns it. `lines` is assigned, not appended to, so
// a caller can pass the same vector to several calls and see just the messages of the last one; an
// empty vector means the reader had no complaint.
template <class R>
R readBack(const ordered_json& json, std::vector<std::string>& lines) {
    Diagnostics diagnostics;
    R record;
    readObject(json, record, {diagnostics, "f.json"}, "");
    lines = diagnosticLines(diagnostics);
    return record;
}

Everything fullySet() {
    Everything e;
    e.id = "Some Id";  // breaks the id rules: writing checks nothing
    e.name = "Bram";
    e.level = -4;
    // The largest 32-bit unsigned value: a writer that passed colours through a signed 32-bit
    // integer would print -1 here.
    e.colour = 4294967295u;
    e.hidden = true;
    e.weather = Weather::Storm;
    // Unsorted and with "b" twice, so a writer that sorted the list or dropped repeats would
    // change the text.
    e.tags = {"b", "a", "b"};
    e.lines = {"one", ""};
    e.steps = {10, -20};
    e.at = {-1, 2};
    e.stacks = {{"rope", 1}, {"", 0}};
    e.spare = Stack{"knife", 2};
    // From here to `note` the optionals hold values that look empty: 0, the enumeration's value 0,
    // an empty list and an empty text. They must still be written, because what counts is whether
    // the optional is set, not what it holds.
    e.limit = 0;
    e.forecast = Weather::Clear;
    e.contents = std::vector<Stack>{};
    e.note = "";
    // The second element is a default Check. Its members are all left out when written, yet the
    // element keeps its place in the list as `{}`.
    e.when.any = {Check{{}, {}, "v", 1}, Check{}};
    e.extra = parsed(R"({"b": 1, "a": [true, null]})");
    // Zero is a change for this member, whose default is {7, 8}.
    e.home = {0, 0};
    return e;
}

// The exact text for fullySet(), keys in field-list order whatever order the members were assigned
// in. The two must be changed together, and a field added to Everything needs its place here too.
constexpr const char* kFullySetText =
    R"({"id":"Some Id","name":"Bram","level":-4,"colour":4294967295,"hidden":true,"weather":"storm",)"
    R"("tags":["b","a","b"],"lines":["one",""],"steps":[10,-20],"at":{"x":-1,"y":2},)"
    R"("stacks":[{"item":"rope","count":1},{"item":"","count":0}],"spare":{"item":"knife","count":2},)"
    R"("limit":0,"forecast":"clear","contents":[],"note":"","when":{"any":[{"var":"v","gte":1},{}]},)"
    R"("extra":{"b":1,"a":[true,null]},"home":{"x":0,"y":0}})";

TEST(WriteRecord, EveryKindIsWrittenAsHeldInListOrder) {
    EXPECT_EQ(compact(writeRecord(fullySet())), kFullySetText);
}

TEST(WriteRecord, ADefaultRecordWritesEveryUnflaggedFieldAndNoAbsentOptional) {
    // Of the 19 fields 13 appear. `hidden` is flagged to be omitted at its default, and the five
    // optionals `spare`, `limit`, `forecast`, `contents` and `note` are absent. `home` shows up as
    // {7, 8} because being at the default is no reason to leave out an unflagged field.
    EXPECT_EQ(compact(writeRecord(Everything{})),
              R"({"id":"","name":"unnamed","level":3,"colour":4278255360,"weather":"dust","tags":[],"lines":[],)"
              R"("steps":[],"at":{"x":0,"y":0},"stacks":[],"when":{},"extra":{},"home":{"x":7,"y":8}})");
}

TEST(WriteRecord, ReadingWhatWasWrittenGivesTheRecordAndTheText) {
    std::vector<std::string> lines;
    EXPECT_EQ(readBack<Everything>(writeRecord(fullySet()), lines), fullySet());
    EXPECT_EQ(lines, std::vector<std::string>{});
    // The same trip started from the text: parsed, read and written again, it must come back byte
    // for byte, including "b" before "a" inside `extra`.
    EXPECT_EQ(compact(writeRecord(readBack<Everything>(parsed(kFullySetText), lines))), kFullySetText);
}

TEST(WriteRecord, PrettyTextIsIndentedByTwoAndEndsWithOneNewline) {
    EXPECT_EQ(dumpJsonPretty(writeRecord(Stack{"rope", 3})), "{\n  \"item\": \"rope\",\n  \"count\": 3\n}\n");
}

// Flagged fields whose defaults are not zero, empty or absent.
struct Lamp {
    // With a default of 1200, zero is a real value that has to be written; a rule that only looked
    // for zero would drop it and the reader would give 1200 back.
    std::int32_t cycleMs = 1200;
    // Present by default, which sets two rules against each other when it is reset: the member
    // then differs from its default, but an absent optional is still not written. The text has no
    // `dim`, and reading it gives 5 again.
    std::optional<std::int32_t> dim = 5;
    std::optional<std::int32_t> glow;  // not flagged
    std::string colour;                // not flagged: written even when empty
    Check when;
    std::vector<Stack> stacks;
    Weather weather = Weather::Dust;
    ordered_json extra = ordered_json::object();

    bool operator==(const Lamp&) const = default;

    // The order of the visits is the order of the keys in the written text, so the expected texts
    // in lampCases() depend on it.
    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&Lamp::cycleMs, "cycleMs", "Cycle").omitIfDefault());
        visit(field(&Lamp::dim, "dim", "Dim").omitIfDefault());
        visit(field(&Lamp::glow, "glow", "Glow"));
        visit(idField(&Lamp::colour, "colour", "Colour"));
        visit(field(&Lamp::when, "when", "When").omitIfDefault());
        visit(field(&Lamp::stacks, "stacks", "Stacks").omitIfDefault());
        visit(field(&Lamp::weather, "weather", "Weather").omitIfDefault());
        visit(field(&Lamp::extra, "extra", "Extra").omitIfDefault());
    }
};

// One change to a default Lamp and the exact compact text it must give.
struct LampCase {
    const char* name;
    std::function<void(Lamp&)> change;
    const char* written;
    // False where the text can't restore the record. A reset `dim` comes back as 5, and a weather
    // outside the table is written as "", a name the reader refuses with an error.
    bool readsBack = true;
};

// Used twice: for the exact texts, and again to compare the text writer with the value writer.
// `"colour":""` stands in each expected text because that field isn't flagged; whatever else
// appears is there because of the change.
std::vector<LampCase> lampCases() {
    return {
        {"default", [](Lamp&) {}, R"({"colour":""})"},
        {"non-zero default kept", [](Lamp& l) { l.cycleMs = 1200; }, R"({"colour":""})"},
        {"zero differs from a non-zero default", [](Lamp& l) { l.cycleMs = 0; }, R"({"cycleMs":0,"colour":""})"},
        // Reading can't tell this from the default: no record of ours has a present default optional.
        {"absent never written, even unlike a present default", [](Lamp& l) { l.dim.reset(); },
         R"({"colour":""})", false},
        {"present zero differs from a present default", [](Lamp& l) { l.dim = 0; }, R"({"dim":0,"colour":""})"},
        {"unflagged present optional", [](Lamp& l) { l.glow = 0; }, R"({"glow":0,"colour":""})"},
        {"nested record differing in one member", [](Lamp& l) { l.when.gte = 0; },
         R"({"colour":"","when":{"gte":0}})"},
        {"list of one default element", [](Lamp& l) { l.stacks.resize(1); },
         R"({"colour":"","stacks":[{"item":"","count":1}]})"},
        {"enumeration outside its table", [](Lamp& l) { l.weather = static_cast<Weather>(7); },
         R"({"colour":"","weather":""})", false},
        {"JSON value kept in its own order", [](Lamp& l) { l.extra = parsed(R"({"b":1,"a":{}})"); },
         R"({"colour":"","extra":{"b":1,"a":{}}})"},
    };
}

TEST(WriteRecord, OmitIfDefaultComparesWithTheDefaultMadeRecord) {
    for (const LampCase& c : lampCases()) {
        // A new Lamp for each case, so that one case's change can't carry over into the next.
        Lamp lamp;
        c.change(lamp);
        EXPECT_EQ(compact(writeRecord(lamp)), c.written) << c.name;
        std::vector<std::string> lines;
        if (c.readsBack) {
            EXPECT_EQ(readBack<Lamp>(writeRecord(lamp), lines), lamp) << c.name;
            EXPECT_EQ(lines, std::vector<std::string>{}) << c.name;
        }
    }
}

// Custom fields: one with its own writer, and others left to the member's type.
struct Place {
    TilePos origin;

    bool operator==(const Place&) const = default;
};
// The base holds one of the listed members, so the field list has to work through a pointer to a
// base class member. The defaulted comparison covers the base too, so `origin` counts in the round
// trip.
struct Board : Place {
    std::vector<std::string> rows;  // written as one text with rows joined by '/'
    std::optional<Stack> spare;
    std::vector<std::string> scribbles;  // no writer, and no kind says how to write it

    bool operator==(const Board&) const = default;

    // Splits the text at each '/', undoing writeRows. "ab//c" gives "ab", then an empty row
    // between the two slashes, then "c". An empty text gives one empty row, not an empty list.
    static void readRows(const ordered_json& value, std::vector<std::string>& rows, const ReadContext& context,
                         std::string_view path) {
        // Returns before `rows` is cleared, so a value of the wrong type leaves the member as it
        // was.
        if (!value.is_string()) return reportTypeMismatch(context, path, "a string", value);
        rows.clear();
        std::string text = value.get<std::string>();
        for (std::size_t start = 0;;) {
            const std::size_t slash = text.find('/', start);
            // After the last slash `slash` is npos, and `slash - start` is then a huge unsigned
            // count. substr cuts it to what is left of the text, so the last row needs no case of
            // its own.
            rows.push_back(text.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
    }
    static ordered_json writeRows(const std::vector<std::string>& rows) {
        std::string text;
        // The separator goes before each row but the first, so empty rows survive as neighbouring
        // slashes: {"ab", "", "c"} becomes "ab//c".
        for (std::size_t i = 0; i < rows.size(); ++i) text += (i > 0 ? "/" : "") + rows[i];
        return text;
    }
    static void readSpare(const ordered_json& value, std::optional<Stack>& spare, const ReadContext& context,
                          std::string_view path) {
        readOptional(value, spare, context, path);
    }
    static void readScribbles(const ordered_json& value, std::vector<std::string>& target, const ReadContext& context,
                              std::string_view path) {
        readStringList(value, target, context, path);
    }

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(customField(&Place::origin, "origin", "Origin", readTilePos));
        // The omit flag is what keeps an empty list apart from a list of one empty row. Both would
        // be written as "", which reads as one empty row; with the flag the empty list is left out
        // and stays at its default.
        visit(customField(&Board::rows, "rows", "Rows", readRows, writeRows).omitIfDefault());
        // A reader but no write function: the value is written by its type, an optional record, so
        // it is left out when absent.
        visit(customField(&Board::spare, "spare", "Spare", readSpare));
        visit(customField(&Board::scribbles, "scribbles", "Scribbles", readScribbles));
    }
};

TEST(WriteRecord, CustomFieldsUseTheirWriterElseTheMemberType) {
    Board board;
    board.scribbles = {"lost"};
    // Only `origin` remains, and it stands at its default. `rows` is omitted by its flag, `spare`
    // is absent, and `scribbles` is left out although it holds an entry, because nothing says how
    // to write it.
    EXPECT_EQ(compact(writeRecord(board)), R"({"origin":{"x":0,"y":0}})");

    board.origin = {3, -4};
    board.rows = {"ab", "", "c"};
    board.spare = Stack{"rope", 2};
    EXPECT_EQ(compact(writeRecord(board)),
              R"({"origin":{"x":3,"y":-4},"rows":"ab//c","spare":{"item":"rope","count":2}})");

    // The entry would not be in the text, so the record read back could not equal this one unless
    // the list is emptied first.
    board.scribbles.clear();
    std::vector<std::string> lines;
    EXPECT_EQ(readBack<Board>(writeRecord(board), lines), board);
    EXPECT_EQ(lines, std::vector<std::string>{});
}

TEST(WriteStringList, KeepsOrderEmptiesAndRepeats) {
    EXPECT_EQ(compact(writeStringList({})), "[]");
    EXPECT_EQ(compact(writeIdList({"zed", "", "alpha", "zed"})), R"(["zed","","alpha","zed"])");
}

TEST(WriteRecordList, OneObjectPerRecordInListOrder) {
    EXPECT_EQ(compact(writeRecordList(std::vector<Stack>{})), "[]");
    // The count of 1 is Stack's default and is still written, since that field isn't flagged.
    EXPECT_EQ(compact(writeRecordList(std::vector<Stack>{{"b", 1}, {"a", 1}})),
              R"([{"item":"b","count":1},{"item":"a","count":1}])");
}

TEST(WriteTilePos, BothKeysAlways) {
    EXPECT_EQ(compact(writeTilePos({})), R"({"x":0,"y":0})");
    EXPECT_EQ(compact(writeTilePos({-3, 7})), R"({"x":-3,"y":7})");
}

// ---- Straight to text --------------------------------------------------------------------------

// The text writer against the value writer's dump, in both forms: every kind, the omit rule, custom
// fields written by function and by type, nesting, and JSON values placed at any depth.
template <class R>
void expectTextIsTheDump(const R& record, const std::string& name) {
    // The value writer serves as the reference, its exact output being fixed by the tests above.
    // Both texts must equal its dumps byte for byte, so a difference in spacing, escaping or
    // number format fails even if the JSON means the same.
    const ordered_json value = writeRecord(record);
    JsonTextOut compactOut(JsonLayout::Compact), prettyOut(JsonLayout::Pretty);
    writeRecordText(record, compactOut);
    writeRecordText(record, prettyOut);
    EXPECT_EQ(compactOut.take(), dumpJsonCompact(value)) << name;
    EXPECT_EQ(prettyOut.take(), dumpJsonPretty(value)) << name;
}

TEST(WriteRecordText, GivesTheBytesOfTheValuesDump) {
    expectTextIsTheDump(Everything{}, "default");
    expectTextIsTheDump(fullySet(), "every kind set");
    Everything odd = fullySet();
    // Mixes characters with short escapes, control characters without one, DEL, and UTF-8
    // sequences of two, three and four bytes.
    odd.name = "tab\there \"quoted\" back\\slash \x01\x1f\x7f caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\xb5";
    odd.tags = {"", "\n"};
    odd.level = std::numeric_limits<std::int32_t>::min();
    odd.colour = std::numeric_limits<std::uint32_t>::max();
    // Numbers here are held as the JSON library holds them, so fractions and exponents must be
    // printed digit for digit as it prints them. The last two are the ends of the 64-bit ranges:
    // the largest unsigned and the smallest signed value.
    odd.extra = parsed(R"({"f":1.5,"g":-1e300,"h":0.1,"i":-0,"n":null,"e":{},"a":[],"deep":[{"k":[1,{"s":"x\ny"}]}],)"
                       R"("u":18446744073709551615,"m":-9223372036854775808})");
    // Records in lists in records, with an empty one innermost, so the pretty form has to indent
    // several levels and still close an empty object on the same line.
    odd.when.all = {Check{{Check{{}, {Check{}}, "w", -3}}, {}, "", std::nullopt}};
    expectTextIsTheDump(odd, "escapes, limits, JSON values and nesting");
    // A lone 0xff, sequences cut short, a surrogate and an overlong form. The two writers must
    // agree on how many replacement characters each of them becomes, not merely on replacing them.
    Everything broken = fullySet();
    broken.name = "d\xffk \xc3";
    broken.tags = {"\xe2\x82", "\xed\xa0\x80", "\xc0\x80"};
    expectTextIsTheDump(broken, "invalid UTF-8");
    for (const LampCase& c : lampCases()) {
        Lamp lamp;
        c.change(lamp);
        expectTextIsTheDump(lamp, c.name);
    }
    // `scribbles` can't be written, which the text writer must find out before it puts down the
    // key or a comma.
    Board board;
    board.scribbles = {"lost"};
    expectTextIsTheDump(board, "custom fields at their defaults, one unwritable");
    board.origin = {3, -4};
    board.rows = {"ab", "", "c"};
    board.spare = Stack{"rope", 2};
    expectTextIsTheDump(board, "custom fields set");
}

}  // namespace
}  // namespace bw::sample
