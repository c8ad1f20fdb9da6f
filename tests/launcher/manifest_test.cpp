// Reading manifests: accepted values, the size rules, and the message of each refusal in the
// order the fields are checked.
#include "launcher/manifest.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace bw::launcher;
using nlohmann::json;

namespace {

// Drives parseManifest with JSON text made from one good document. Each table row merges a small
// change into a fresh copy, dumps it to text and compares either the whole Manifest or the exact
// refusal message. Since the unchanged document is accepted, a different outcome comes from the
// row's own change. The texts that aren't JSON objects skip that base document.
const std::string kDigest(64, 'a');

// Returned by value, so a row can alter its copy without touching the next one. The "notes" key
// has no counterpart in Manifest and shows that unknown keys don't cause a refusal.
json goodManifest() {
    return json{{"version", "1.2.0"}, {"zip", "game-1.2.0.zip"}, {"sha256", kDigest},
                {"size", 123456},     {"exe", "bin/game"},       {"notes", "ignored"}};
}

TEST(Manifest, ReadsEveryField) {
    const auto manifest = parseManifest(goodManifest().dump());
    ASSERT_TRUE(manifest.ok()) << manifest.error();
    EXPECT_EQ(*manifest, (Manifest{"1.2.0", "game-1.2.0.zip", kDigest, 123456, "bin/game"}));
}

// An unusable size doesn't refuse the manifest but reads as 0, whether it is missing, negative,
// fractional or a string. A missing program reads as an empty string.
TEST(Manifest, AcceptedVariants) {
    struct Case {
        const char* name;
        json changes;
        Manifest want;
    };
    std::string upper = "ABCDEF0123456789";
    // Four times 16 characters gives the 64 a digest needs, with every hex digit in it.
    upper = upper + upper + upper + upper;
    std::string lower = "abcdef0123456789";
    lower = lower + lower + lower + lower;
    const Case cases[] = {
        {"upper-case digest stored lower", {{"sha256", upper}}, {"1.2.0", "game-1.2.0.zip", lower, 123456, "bin/game"}},
        {"five-byte zip", {{"zip", "a.zip"}}, {"1.2.0", "a.zip", kDigest, 123456, "bin/game"}},
        {"no exe", {{"exe", nullptr}}, {"1.2.0", "game-1.2.0.zip", kDigest, 123456, ""}},
        {"no size", {{"size", nullptr}}, {"1.2.0", "game-1.2.0.zip", kDigest, 0, "bin/game"}},
        {"negative size", {{"size", -5}}, {"1.2.0", "game-1.2.0.zip", kDigest, 0, "bin/game"}},
        {"fractional size", {{"size", 1.5}}, {"1.2.0", "game-1.2.0.zip", kDigest, 0, "bin/game"}},
        {"string size", {{"size", "123"}}, {"1.2.0", "game-1.2.0.zip", kDigest, 0, "bin/game"}},
        {"largest size", {{"size", UINT64_MAX}}, {"1.2.0", "game-1.2.0.zip", kDigest, UINT64_MAX, "bin/game"}},
    };
    for (const Case& c : cases) {
        json doc = goodManifest();
        // A null in a merge patch removes the key, so the rows with nullptr test a missing field
        // and not a null value.
        doc.merge_patch(c.changes);
        const auto manifest = parseManifest(doc.dump());
        ASSERT_TRUE(manifest.ok()) << c.name << ": " << manifest.error();
        EXPECT_EQ(*manifest, c.want) << c.name;
    }
    // An exponent makes a floating-point number, which is no size.
    std::string text = goodManifest().dump();
    // The exponent has to be put into the text: a double of 1e6 would be dumped as 1000000.0.
    text.replace(text.find("123456"), 6, "1e6");
    EXPECT_EQ(parseManifest(text)->size, 0u);
}

// The rows with several bad fields fix the order version, zip, digest, program. With all four
// wrong, for example, the message is about the version.
TEST(Manifest, RefusalsInCheckOrder) {
    struct Case {
        const char* name;
        json changes;
        std::string message;
    };
    const std::string badVersion = "the manifest's version doesn't look like one";
    const std::string badZip = "the manifest's zip isn't a plain .zip name";
    const std::string badDigest = "the manifest has no SHA-256 for its zip";
    const std::string badExe = "the manifest's program isn't inside the game's folder";
    const Case cases[] = {
        {"version with final dot", {{"version", "1.2."}}, badVersion},
        {"version missing", {{"version", nullptr}}, badVersion},
        {"version numeric", {{"version", 1}}, badVersion},
        {"version first of all", {{"version", "x"}, {"zip", "a"}, {"sha256", ""}, {"exe", "/"}}, badVersion},
        {"zip of four bytes", {{"zip", ".zip"}}, badZip},
        {"zip in capitals", {{"zip", "game.ZIP"}}, badZip},
        {"zip with folder", {{"zip", "dir/game.zip"}}, badZip},
        {"zip as url", {{"zip", "https://site/game.zip"}}, badZip},
        {"zip missing", {{"zip", nullptr}}, badZip},
        {"zip before digest", {{"zip", "game.tar"}, {"sha256", "no"}}, badZip},
        {"digest of 63", {{"sha256", std::string(63, 'a')}}, badDigest},
        {"digest of 65", {{"sha256", std::string(65, 'a')}}, badDigest},
        {"digest with g", {{"sha256", std::string(63, 'a') + "g"}}, badDigest},
        {"digest missing", {{"sha256", nullptr}}, badDigest},
        {"digest before exe", {{"sha256", "0"}, {"exe", "../x"}}, badDigest},
        {"absolute exe", {{"exe", "/bin/game"}}, badExe},
        {"climbing exe", {{"exe", "../game"}}, badExe},
    };
    for (const Case& c : cases) {
        json doc = goodManifest();
        doc.merge_patch(c.changes);
        const auto manifest = parseManifest(doc.dump());
        ASSERT_FALSE(manifest.ok()) << c.name;
        EXPECT_EQ(manifest.error(), c.message) << c.name;
    }
    // "[]" and "\"x\"" are valid JSON but get the same message, because the top level must be an
    // object. "{} {}" fails on what follows the first object.
    for (const char* text : {"[]", "\"x\"", "{", "", "{} {}"}) EXPECT_EQ(parseManifest(text).error(), "the manifest isn't JSON") << text;
}

}  // namespace
