// Reading single values and plain lists: integer ranges (signed and unsigned, whatever the JSON
// library stored), flags, ids and texts, lists that keep one entry per element, raw values.
#include <gtest/gtest.h>

#include <limits>

#include "schema/schema.hpp"
#include "schema/schema_testing.hpp"

namespace bw {
namespace {

// Single values and lists are read from small JSON texts into members that already hold something.
// Each test then compares two results: what the member holds and the full list of diagnostic
// lines. A refused scalar or a list of the wrong type must leave the member as it was, while a bad
// element inside a list becomes an empty or zero entry. The last test covers raw JSON values,
// which are stored whole unless they are nested too deeply.
ordered_json parsed(const char* text) { return ordered_json::parse(text); }

TEST(KeyPath, JoinsKeysWithDotsAndIndicesInBrackets) {
    // An empty parent adds no dot, so a key at the top of a document stands alone.
    EXPECT_EQ(joinKeyPath("", "glyphs"), "glyphs");
    EXPECT_EQ(joinKeyPath("glyphs[3]", "advance"), "glyphs[3].advance");
    EXPECT_EQ(indexKeyPath("", 3), "[3]");
    EXPECT_EQ(indexKeyPath("layers.ground", 12), "layers.ground[12]");
    // The largest unsigned 64-bit index is printed in full, which shows that indices are not
    // narrowed or turned negative on the way.
    EXPECT_EQ(indexKeyPath("a", std::numeric_limits<std::uint64_t>::max()), "a[18446744073709551615]");
}

// Each case reads the JSON text into a member that holds 77 before the read.
struct IntegerCase {
    const char* name;
    const char* json;
    // Wider than both member types under test, so one table type can hold -2147483648 as well as
    // 4294967295.
    std::int64_t expected;  // the member after the read (77: unchanged)
    const char* error;      // the one message expected, or null
};

TEST(ReadIntInRange, AcceptsSigned32BitIntegersOnly) {
    // The rows walk both edges of the range and then the types. A number with a fraction or an
    // exponent is refused by how it is stored, not by its value: 16.0 and 1e3 are whole, yet the
    // parser keeps them as floats. Integers beyond 64 bits become floats too, so they give the
    // type message and not the range one.
    const IntegerCase cases[] = {
        {"zero", "0", 0, nullptr},
        {"lowest", "-2147483648", std::numeric_limits<std::int32_t>::min(), nullptr},
        {"highest", "2147483647", std::numeric_limits<std::int32_t>::max(), nullptr},
        {"one above", "2147483648", 77, "number 2147483648 is out of range"},
        {"one below keeps its sign", "-2147483649", 77, "number -2147483649 is out of range"},
        {"largest unsigned 64 is not -1", "18446744073709551615", 77, "number 18446744073709551615 is out of range"},
        {"above signed 64", "9223372036854775808", 77, "number 9223372036854775808 is out of range"},
        {"lowest signed 64", "-9223372036854775808", 77, "number -9223372036854775808 is out of range"},
        {"whole but written as fraction", "16.0", 77, "expected an integer, got number"},
        {"exponent", "1e3", 77, "expected an integer, got number"},
        {"fraction", "2.5", 77, "expected an integer, got number"},
        {"beyond 64 bits the parser keeps a float", "99999999999999999999", 77, "expected an integer, got number"},
        {"digits in a string", "\"3\"", 77, "expected an integer, got string"},
        {"null", "null", 77, "expected an integer, got null"},
        {"boolean", "true", 77, "expected an integer, got boolean"},
        {"array", "[1]", 77, "expected an integer, got array"},
        {"object", "{}", 77, "expected an integer, got object"},
    };
    for (const auto& c : cases) {
        Diagnostics diagnostics;
        // 77 is not the expected result of any accepted row, so finding it afterwards means that
        // nothing was written.
        std::int32_t member = 77;
        readIntInRange(parsed(c.json), member, {diagnostics, "f.json"}, "a.b");
        EXPECT_EQ(member, c.expected) << c.name;
        // A null error stands for an empty list, so an accepted number must also be silent.
        const std::vector<std::string> expected =
            c.error ? std::vector<std::string>{std::string("error: f.json: a.b: ") + c.error} : std::vector<std::string>{};
        EXPECT_EQ(diagnosticLines(diagnostics), expected) << c.name;
    }
}

TEST(ReadUnsignedInRange, AcceptsUnsigned32BitIntegersOnly) {
    // The edges move to 0 and 4294967295. Minus one must be refused and not wrap round to
    // 4294967295, the very value that the "highest" row accepts.
    const IntegerCase cases[] = {
        {"zero", "0", 0, nullptr},
        {"highest", "4294967295", 4294967295, nullptr},
        {"one above", "4294967296", 77, "number 4294967296 is out of range"},
        {"minus one", "-1", 77, "number -1 is out of range"},
        {"largest unsigned 64", "18446744073709551615", 77, "number 18446744073709551615 is out of range"},
        {"fraction", "1.0", 77, "expected an integer, got number"},
        {"string", "\"1\"", 77, "expected an integer, got string"},
    };
    for (const auto& c : cases) {
        Diagnostics diagnostics;
        std::uint32_t member = 77;
        readUnsignedInRange(parsed(c.json), member, {diagnostics, "f.json"}, "c");
        EXPECT_EQ(member, c.expected) << c.name;
        const std::vector<std::string> expected =
            c.error ? std::vector<std::string>{std::string("error: f.json: c: ") + c.error} : std::vector<std::string>{};
        EXPECT_EQ(diagnosticLines(diagnostics), expected) << c.name;
    }
}

// Values built in code (merged overrides, tests) may hold a non-negative number as signed.
TEST(ReadIntegers, SignedStorageOfNonNegativeNumbersIsRangeCheckedToo) {
    Diagnostics diagnostics;
    std::int32_t signedMember = 0;
    std::uint32_t unsignedMember = 0;
    // The parser stores a non-negative number as unsigned, but a JSON value built from
    // std::int64_t is stored as signed. These calls therefore take a route that the parsed texts
    // above can't reach.
    readIntInRange(ordered_json(std::int64_t{5}), signedMember, {diagnostics, ""}, "a");
    readUnsignedInRange(ordered_json(std::int64_t{4000000000}), unsignedMember, {diagnostics, ""}, "b");
    // One above the unsigned maximum. The member still holds 4000000000 from the read before, and
    // the check below expects that number to survive.
    readUnsignedInRange(ordered_json(std::int64_t{4294967296}), unsignedMember, {diagnostics, ""}, "c");
    readIntInRange(ordered_json(std::int64_t{2147483648}), signedMember, {diagnostics, ""}, "d");
    EXPECT_EQ(signedMember, 5);
    EXPECT_EQ(unsignedMember, 4000000000u);
    // With an empty file name the message goes straight from "error: " to the key path.
    EXPECT_EQ(diagnosticLines(diagnostics), (std::vector<std::string>{"error: c: number 4294967296 is out of range",
                                                                      "error: d: number 2147483648 is out of range"}));
}

TEST(ReadScalars, BooleansIdsAndTextsRefuseOtherTypesAndKeepTheirValue) {
    struct Case {
        const char* json;
        const char* boolError;
        const char* idError;
        const char* textError;
    };
    // No type is converted into another: 1 and 0 are not flags, and the text "true" is not one
    // either, though it is a valid id and text. A null pointer in a column means that this reader
    // accepts the value.
    const Case cases[] = {
        {"1", "expected true or false, got number", "expected an id string, got number", "expected a string, got number"},
        {"0", "expected true or false, got number", "expected an id string, got number", "expected a string, got number"},
        {"\"true\"", "expected true or false, got string", nullptr, nullptr},
        {"null", "expected true or false, got null", "expected an id string, got null", "expected a string, got null"},
        {"[]", "expected true or false, got array", "expected an id string, got array", "expected a string, got array"},
    };
    for (const auto& c : cases) {
        Diagnostics diagnostics;
        // Starting from true makes the "0" row count: a reader that took 0 for false would change
        // the flag.
        bool flag = true;
        std::string id = "kept";
        std::string text = "kept";
        readBool(parsed(c.json), flag, {diagnostics, ""}, "b");
        readIdString(parsed(c.json), id, {diagnostics, ""}, "i");
        readText(parsed(c.json), text, {diagnostics, ""}, "t");
        // Each row has a boolean error, so it is added without a test for null. A new row must set
        // it too, because a null pointer can't be appended to a string.
        std::vector<std::string> expected{std::string("error: b: ") + c.boolError};
        if (c.idError) expected.push_back(std::string("error: i: ") + c.idError);
        if (c.textError) expected.push_back(std::string("error: t: ") + c.textError);
        EXPECT_EQ(diagnosticLines(diagnostics), expected) << c.json;
        EXPECT_TRUE(flag) << c.json;
        // The id changes in the one row where it is accepted, the string "true"; in the others it
        // must still be "kept".
        EXPECT_EQ(id, c.idError ? "kept" : "true") << c.json;
    }
}

TEST(ReadScalars, StringsAreKeptAsWritten) {
    Diagnostics diagnostics;
    bool flag = true;
    std::string id;
    std::string text;
    readBool(parsed("false"), flag, {diagnostics, ""}, "b");
    // Capitals, blanks and punctuation pass without a message: this reader checks that the value
    // is a string, not how an id is spelled.
    readIdString(parsed(R"("Not An Id!")"), id, {diagnostics, ""}, "i");
    // Inside the raw literal the escape reaches the JSON parser unchanged. It becomes the two
    // UTF-8 bytes C3 A9, and the blank at the end is not trimmed.
    readText(parsed(R"("caf\u00e9 ")"), text, {diagnostics, ""}, "t");
    EXPECT_TRUE(diagnostics.empty());
    EXPECT_FALSE(flag);
    EXPECT_EQ(id, "Not An Id!");
    EXPECT_EQ(text, "caf\xC3\xA9 ");
}

TEST(ReadLists, AWrongTypeLeavesTheListAsItWas) {
    // A lone string is not taken as a list of one, and null doesn't clear the list.
    for (const char* json : {"\"a\"", "{}", "3", "null", "true"}) {
        Diagnostics diagnostics;
        std::vector<std::string> ids{"keep"};
        std::vector<std::string> texts{"keep"};
        std::vector<std::int32_t> numbers{9};
        readIdList(parsed(json), ids, {diagnostics, "f"}, "ids");
        readStringList(parsed(json), texts, {diagnostics, "f"}, "texts");
        readIntList(parsed(json), numbers, {diagnostics, "f"}, "numbers");
        // The JSON library's own type name ends all three messages, so the expected text follows
        // the value under test.
        const std::string got = parsed(json).type_name();
        EXPECT_EQ(diagnosticLines(diagnostics), (std::vector<std::string>{
                                                    "error: f: ids: expected an array, got " + got,
                                                    "error: f: texts: expected an array, got " + got,
                                                    "error: f: numbers: expected an array, got " + got,
                                                }));
        EXPECT_EQ(ids, std::vector<std::string>{"keep"});
        EXPECT_EQ(texts, std::vector<std::string>{"keep"});
        EXPECT_EQ(numbers, std::vector<std::int32_t>{9});
    }
}

TEST(ReadLists, KeepOneEntryPerElementSoLaterIndicesStillMatch) {
    Diagnostics diagnostics;
    // Two old entries and four new elements: the result must hold exactly the four, so a read
    // replaces the list and doesn't append to it.
    std::vector<std::string> ids{"old", "older"};
    std::vector<std::string> texts;
    std::vector<std::int32_t> numbers{5};
    // Elements 1 and 3 are refused but leave empty strings behind. "c" thus stays at index 2,
    // where it stands in the document, and the messages name the same indices.
    readIdList(parsed(R"(["A b", 3, "c", null])"), ids, {diagnostics, "f"}, "ids");
    // An empty key path leaves just the index, so the message says "[1]".
    readStringList(parsed(R"(["x", {}])"), texts, {diagnostics, "f"}, "");
    // 4294967296 cut down to 32 bits would be 0 as well, so the entry alone can't show that it was
    // refused; the range message does.
    readIntList(parsed(R"([1, "2", 2.5, 4294967296, -7])"), numbers, {diagnostics, "f"}, "levelXp");
    EXPECT_EQ(ids, (std::vector<std::string>{"A b", "", "c", ""}));
    EXPECT_EQ(texts, (std::vector<std::string>{"x", ""}));
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 0, 0, 0, -7}));
    EXPECT_EQ(diagnosticLines(diagnostics), (std::vector<std::string>{
                                                "error: f: ids[1]: expected an id string, got number",
                                                "error: f: ids[3]: expected an id string, got null",
                                                "error: f: [1]: expected a string, got object",
                                                "error: f: levelXp[1]: expected an integer, got string",
                                                "error: f: levelXp[2]: expected an integer, got number",
                                                "error: f: levelXp[3]: number 4294967296 is out of range",
                                            }));
    // An empty array is a valid value and clears the list, unlike the wrong types in the test
    // above.
    readIdList(parsed("[]"), ids, {diagnostics, "f"}, "ids");
    EXPECT_TRUE(ids.empty());
}

// A JSON text nested `levels` deep: [[[...]]].
std::string nestedArrays(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(ReadJsonValue, StoresAnyValueButRefusesOneNestedPastTheLimit) {
    Diagnostics diagnostics;
    ordered_json target = ordered_json::object();
    readJsonValue(parsed(R"({"b": [1, null], "a": "x"})"), target, {diagnostics, "f"}, "overrides");
    // The keys come out as b, then a, in the order they were written and not sorted.
    EXPECT_EQ(dumpJsonCompact(target), R"({"b":[1,null],"a":"x"})");
    // Exactly at the limit, which must still be accepted; the read of kMaxReadDepth + 1 levels
    // below is the first one past it.
    readJsonValue(parsed(nestedArrays(kMaxReadDepth).c_str()), target, {diagnostics, "f"}, "overrides");
    EXPECT_TRUE(diagnostics.empty());
    EXPECT_TRUE(target.is_array());

    // A plain number marks the target, so the check at the end can tell that neither refused value
    // was stored, not even in part.
    target = 5;
    // Built in code, deep enough to overflow the stack if copying recursed over it.
    ordered_json deep = ordered_json::array();
    // Each round wraps the value in one more array, giving 200001 levels in the end. The moves
    // matter: copying the inner value each time would itself walk all the levels built so far.
    for (int i = 0; i < 200000; ++i) {
        ordered_json outer = ordered_json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    readJsonValue(deep, target, {diagnostics, "f"}, "overrides");
    // The second refusal comes from parsed text one level too deep, so the limit is checked at its
    // edge as well as far beyond it.
    readJsonValue(parsed(nestedArrays(kMaxReadDepth + 1).c_str()), target, {diagnostics, "f"}, "o2");
    EXPECT_EQ(target, 5);
    EXPECT_EQ(diagnosticLines(diagnostics),
              (std::vector<std::string>{"error: f: overrides: nested too deeply (more than 64 levels)",
                                        "error: f: o2: nested too deeply (more than 64 levels)"}));
}

}  // namespace
}  // namespace bw
