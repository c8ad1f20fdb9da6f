// Parsing JSON text without exceptions and the two written forms.
#include <gtest/gtest.h>

#include "schema/json_text.hpp"
#include "schema/schema_testing.hpp"

namespace bw {
namespace {

TEST(ParseJsonText, SyntaxErrorsGiveNoneAndOneErrorWithoutDetail) {
    // Besides broken structure the list has comments, a string that isn't valid UTF-8, and 1e999,
    // which is well formed but too large for a double. They all give the same message.
    const char* texts[] = {
        "", "   ", "{", "{\"a\": 1,}", "{\"a\": 1} x", "// note\n{}", "{\"a\": 1 /* c */}", "[1, 2", "\"\xff\"",
        "1e999",
    };
    for (const char* text : texts) {
        // New for each text, so the check below also proves that there was exactly one message.
        Diagnostics diagnostics;
        EXPECT_FALSE(parseJsonText(text, diagnostics, "fonts/a.json").has_value()) << text;
        EXPECT_EQ(diagnosticLines(diagnostics),
                  std::vector<std::string>{"error: fonts/a.json: invalid JSON (syntax error)"})
            << text;
    }
}

TEST(ParseJsonText, AnyValidValueIsReturnedAsItIs) {
    Diagnostics diagnostics;
    const auto array = parseJsonText("[1, \"two\"]", diagnostics, "f");
    const auto number = parseJsonText(" 42 ", diagnostics, "f");
    const auto object = parseJsonText(R"({"b": 1, "a": 2})", diagnostics, "f");
    EXPECT_TRUE(diagnostics.empty());
    // Stops the test here if a parse failed, since the lines below look inside the optionals.
    ASSERT_TRUE(array && number && object);
    EXPECT_EQ(*array, ordered_json::parse("[1, \"two\"]"));
    EXPECT_EQ(*number, 42);
    EXPECT_EQ(object->begin().key(), "b");  // document order kept
}

// The value is built from the parser's events by a builder of our own: it must give exactly what the
// library's own parse gives, repeated keys included (first place kept, last value taken).
TEST(ParseJsonText, BuildsTheSameValueAsTheLibraryParse) {
    // In the second text "a" and "b" come twice, and the result is "a" with the later object, "b"
    // with [4], then "c". In the fourth a whole object under "k" is replaced by the number 5.
    const char* texts[] = {
        R"({"b": 1, "a": {"z": [1, -2, 3.5, 18446744073709551615, -9223372036854775808], "y": null}, "c": ""})",
        R"({"a": 1, "b": 2, "a": {"deep": [true, false]}, "c": 3, "b": [4]})",
        R"([[], {}, [[[]]], {"": {"": ""}}, "caf\u00e9 \ud83d\ude00", 1e3, 0.1, -0])",
        R"({"k": {"k": {"k": 1, "k": 2}, "k2": []}, "k": 5})",
        "\"text\"", "true", "null", "  -12  ",
    };
    for (const char* text : texts) {
        Diagnostics diagnostics;
        const auto ours = parseJsonText(text, diagnostics, "f");
        ASSERT_TRUE(ours.has_value()) << text;
        const ordered_json library = ordered_json::parse(text);
        EXPECT_EQ(*ours, library) << text;
        // The dump also tells number types apart, which == does not: 1e3 must be held as a
        // floating-point number and print as 1000.0, while an integer 1000 would compare equal to
        // it.
        EXPECT_EQ(ours->dump(), library.dump()) << text;  // member order too
        EXPECT_TRUE(diagnostics.empty());
    }
}

TEST(ParseJsonText, RefusesTextNestedPastTheDepthLimit) {
    // Gives `levels` openings followed by as many closings: two levels of brackets are "[[]]".
    const auto nested = [](std::size_t levels, const char* open, const char* close) {
        std::string text;
        for (std::size_t i = 0; i < levels; ++i) text += open;
        for (std::size_t i = 0; i < levels; ++i) text += close;
        return text;
    };
    Diagnostics diagnostics;
    // The limit itself is still accepted; one level more is refused further down.
    EXPECT_TRUE(parseJsonText(nested(kMaxJsonDepth, "[", "]"), diagnostics, "f"));
    // The escaped quote matters too: taken for the end of the string, it would make the brace
    // after it count as structure. The real depth is one.
    EXPECT_TRUE(parseJsonText("[\"" + std::string(2000, '[') + "\\\"{\"]", diagnostics, "f"));  // brackets in strings
    EXPECT_TRUE(diagnostics.empty());
    // A sibling after a deep member makes an order-keeping object copy it: this used to crash.
    std::string deepMember;
    for (int i = 0; i < 100000; ++i) deepMember += "{\"b\": ";
    deepMember += "1" + std::string(100000, '}');
    EXPECT_FALSE(parseJsonText("{\"a\": " + deepMember + ", \"z\": 0}", diagnostics, "f"));
    EXPECT_FALSE(parseJsonText(nested(kMaxJsonDepth + 1, "[", "]"), diagnostics, "f"));
    EXPECT_EQ(diagnosticLines(diagnostics),
              (std::vector<std::string>{"error: f: invalid JSON (nested more than 512 levels deep)",
                                        "error: f: invalid JSON (nested more than 512 levels deep)"}));
}

TEST(DumpJson, PrettyAndCompactForms) {
    EXPECT_EQ(dumpJsonPretty(ordered_json::object()), "{}\n");
    ordered_json value = ordered_json::object();
    value["a"] = 1;
    // The library turns this braced list into an array because its elements aren't pairs that
    // begin with a string.
    value["b"] = {2, 3};
    EXPECT_EQ(dumpJsonCompact(value), R"({"a":1,"b":[2,3]})");
    // The size shows that the compact form ends at the closing brace, with no newline as in the
    // pretty form.
    EXPECT_EQ(dumpJsonCompact(value).size(), 17u);
    EXPECT_EQ(dumpJsonPretty(value), "{\n  \"a\": 1,\n  \"b\": [\n    2,\n    3\n  ]\n}\n");
}

TEST(DumpJson, KeepsUtf8AndReplacesInvalidBytes) {
    // The byte 0xff can't occur in UTF-8. The library's dump throws on such a string unless told
    // otherwise, so both forms have to ask for replacement, which gives U+FFFD, the bytes EF BF
    // BD.
    const ordered_json bad = std::string("\xff");
    EXPECT_EQ(dumpJsonCompact(bad), "\"\xEF\xBF\xBD\"");
    EXPECT_EQ(dumpJsonPretty(bad), "\"\xEF\xBF\xBD\"\n");
    const ordered_json accented = std::string("caf\xC3\xA9");
    EXPECT_EQ(dumpJsonCompact(accented), "\"caf\xC3\xA9\"");
}

}  // namespace
}  // namespace bw
