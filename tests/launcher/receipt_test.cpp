// Receipts: the exact text written, the round trip, every broken form, and writing by replacement.
#include "launcher/receipt.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "tests/platform/scratch_folder.hpp"

using namespace bw::launcher;
using bw::test::readFile;
using bw::test::writeFile;
namespace fs = std::filesystem;

namespace {

// Checks writeReceipt and readReceipt on real files in a scratch folder that each test makes for
// itself. Some tests write a Receipt and look at the bytes or read them back; others put hand-made
// text on disk to reach forms the writer doesn't produce. Writing goes through a ".tmp" file
// beside the target, so the tests also look at what is left of both files after success and
// failure. The digests use different letters, so a mix-up of fields shows in the comparison.
const std::string kA(64, 'a'), kB(64, 'b'), kZ(64, 'f');

// The second file has size 0 and a name with a two-byte UTF-8 character, so the tests using this
// cover empty files and non-ASCII paths as well.
Receipt sampleReceipt() {
    return Receipt{"moor",
                   "1.2.0",
                   kZ,
                   "bin/moor",
                   "/home/u/Games/moor",
                   "2024-05-01T09:30:00Z",
                   {{"a/b.txt", 3, kA}, {"caf\xc3\xa9.txt", 0, kB}}};
}

TEST(Receipt, WritesTheExactText) {
    bw::test::ScratchFolder scratch;
    const fs::path file = scratch / "receipts/moor.json";  // the folder is made on the way
    ASSERT_TRUE(writeReceipt(file, sampleReceipt()).ok());
    EXPECT_EQ(readFile(file),
              "{\n"
              " \"dir\": \"/home/u/Games/moor\",\n"
              " \"exe\": \"bin/moor\",\n"
              " \"files\": [\n"
              "  {\n"
              "   \"path\": \"a/b.txt\",\n"
              "   \"sha256\": \"" + kA + "\",\n"
              "   \"size\": 3\n"
              "  },\n"
              "  {\n"
              "   \"path\": \"caf\xc3\xa9.txt\",\n"
              "   \"sha256\": \"" + kB + "\",\n"
              "   \"size\": 0\n"
              "  }\n"
              " ],\n"
              " \"id\": \"moor\",\n"
              " \"installedAt\": \"2024-05-01T09:30:00Z\",\n"
              " \"version\": \"1.2.0\",\n"
              " \"zipSha256\": \"" + kZ + "\"\n"
              "}");
    // A successful write renames the temporary file onto the target, so nothing of that name may
    // remain.
    EXPECT_FALSE(fs::exists(scratch / "receipts/moor.json.tmp"));
}

TEST(Receipt, RoundTripsAndReplaces) {
    bw::test::ScratchFolder scratch;
    const fs::path file = scratch / "moor.json";
    Receipt first = sampleReceipt();
    // The largest 64-bit size survives only if it stays an integer on the way out and in; a double
    // would round it to 2^64.
    first.files.push_back({"big", UINT64_MAX, kA});
    ASSERT_TRUE(writeReceipt(file, first).ok());
    auto read = readReceipt(file);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(*read, first);

    // The second receipt is shorter than the first, so bytes left over from the old file would
    // spoil the read.
    Receipt second = sampleReceipt();
    second.version = "1.3.0";
    second.files.clear();
    ASSERT_TRUE(writeReceipt(file, second).ok());
    read = readReceipt(file);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, second);
    // Reading treats a missing "files" key like an empty list, so only the raw text shows that the
    // key is still written.
    EXPECT_NE(readFile(file).find("\"files\": []"), std::string::npos);
}

TEST(Receipt, OptionalParts) {
    bw::test::ScratchFolder scratch;
    // The closing brace is left off on purpose: each case adds its own keys and then closes the
    // object.
    const std::string head = R"({"id": "moor", "version": "1", "exe": "moor", "dir": "/g/moor")";
    struct Case {
        const char* name;
        std::string text;
        std::vector<ReceiptFile> files;
    };
    // A "files" value that isn't an array counts as no files, and an entry without a size gets 0.
    // Compare BrokenForms, where a size that is present but of the wrong kind breaks the whole
    // receipt.
    const Case cases[] = {
        {"no files", head + "}", {}},
        {"files not an array", head + R"(, "files": {"path": "x"}})", {}},
        {"size missing", head + R"(, "files": [{"path": "x", "sha256": ")" + kA + R"("}]})", {{"x", 0, kA}}},
        {"unchecked fields and extra keys", head + R"(, "zipSha256": 5, "installedAt": "whenever", "more": 1})", {}},
    };
    for (const Case& c : cases) {
        writeFile(scratch / "r.json", c.text);
        const auto receipt = readReceipt(scratch / "r.json");
        ASSERT_TRUE(receipt.ok()) << c.name << ": " << receipt.error();
        EXPECT_EQ(receipt->files, c.files) << c.name;
    }
}

TEST(Receipt, BrokenForms) {
    bw::test::ScratchFolder scratch;
    const nlohmann::json good = nlohmann::json::parse(R"({"id": "moor", "version": "1.0", "exe": "bin/moor",
        "dir": "/g/moor", "files": [{"path": "a", "size": 1, "sha256": ")" + kA + R"("}]})");
    struct Case {
        const char* name;
        nlohmann::json changes;
    };
    // merge_patch replaces an array as a whole, so the file cases spell out a complete entry with
    // one wrong value. Unlike a manifest's digest, which is lowered on reading, an upper-case file
    // digest is refused here.
    const Case cases[] = {
        {"relative dir", {{"dir", "g/moor"}}},
        {"windows dir", {{"dir", "C:\\Games\\moor"}}},
        {"missing dir", {{"dir", nullptr}}},
        {"empty exe", {{"exe", ""}}},
        {"climbing exe", {{"exe", "../moor"}}},
        {"version 1..0", {{"version", "1..0"}}},
        {"bad id", {{"id", "Moor"}}},
        {"numeric id", {{"id", 1}}},
        {"upper-case file digest", {{"files", {{{"path", "a"}, {"size", 1}, {"sha256", std::string(64, 'A')}}}}}},
        {"short file digest", {{"files", {{{"path", "a"}, {"size", 1}, {"sha256", "abc"}}}}}},
        {"negative size", {{"files", {{{"path", "a"}, {"size", -5}, {"sha256", kA}}}}}},
        {"fractional size", {{"files", {{{"path", "a"}, {"size", 1.5}, {"sha256", kA}}}}}},
        {"text size", {{"files", {{{"path", "a"}, {"size", "1"}, {"sha256", kA}}}}}},
        {"unsafe file path", {{"files", {{{"path", "../a"}, {"size", 1}, {"sha256", kA}}}}}},
        {"file not an object", {{"files", {"a"}}}},
    };
    writeFile(scratch / "r.json", good.dump());
    ASSERT_TRUE(readReceipt(scratch / "r.json").ok());  // each case below breaks one thing of this
    for (const Case& c : cases) {
        nlohmann::json doc = good;
        doc.merge_patch(c.changes);
        writeFile(scratch / "r.json", doc.dump());
        EXPECT_EQ(readReceipt(scratch / "r.json").error(), "the receipt is broken") << c.name;
    }
    // An empty file exists and so is broken, not absent. "[]" and "\"r\"" parse as JSON but aren't
    // objects.
    for (const char* text : {"", "[]", "{", "\"r\""}) {
        writeFile(scratch / "r.json", text);
        EXPECT_EQ(readReceipt(scratch / "r.json").error(), "the receipt is broken") << text;
    }
    // A missing file and a folder in its place give a message of their own, which keeps "nothing
    // there" apart from "there but unusable".
    EXPECT_EQ(readReceipt(scratch / "none.json").error(), "no receipt");
    fs::create_directory(scratch / "folder.json");
    EXPECT_EQ(readReceipt(scratch / "folder.json").error(), "no receipt");
}

TEST(Receipt, FailedWritesKeepTheOldReceipt) {
    bw::test::ScratchFolder scratch;
    const fs::path file = scratch / "moor.json";
    ASSERT_TRUE(writeReceipt(file, sampleReceipt()).ok());
    const std::string before = readFile(file);

    // A folder name that isn't UTF-8 can't be put into JSON: a message, not an exception.
    Receipt odd = sampleReceipt();
    odd.dir = "/games/\xff\xfe";
    EXPECT_EQ(writeReceipt(file, odd).error(), "can't write " + (scratch / "moor.json.tmp").string());
    odd = sampleReceipt();
    // The byte 0xc3 opens a two-byte character that never ends. This checks that a bad string deep
    // in the file list is handled like one at the top level.
    odd.files[0].path = "bad\xc3";
    EXPECT_EQ(writeReceipt(file, odd).error(), "can't write " + (scratch / "moor.json.tmp").string());
    // Both failures come before the rename, so the old receipt is unchanged byte for byte and no
    // temporary file stays behind.
    EXPECT_EQ(readFile(file), before);
    EXPECT_FALSE(fs::exists(scratch / "moor.json.tmp"));

    // The temporary file can't be made: its folder is a file.
    writeFile(scratch / "blocked", "x");
    EXPECT_EQ(writeReceipt(scratch / "blocked/moor.json", sampleReceipt()).error(),
              "can't write " + (scratch / "blocked/moor.json.tmp").string());

    // Nothing can be renamed over a folder that holds something.
    writeFile(scratch / "taken.json/inside", "x");
    // The message names the target and not the ".tmp" file, because here the temporary file was
    // written and the rename failed.
    EXPECT_EQ(writeReceipt(scratch / "taken.json", sampleReceipt()).error(),
              "can't write " + (scratch / "taken.json").string());
    EXPECT_TRUE(fs::exists(scratch / "taken.json.tmp"));  // the new content is kept
}

// The value depends on the clock, so only the shape is checked, as in 2024-05-01T09:30:00Z.
// regex_match needs the whole text to fit, so fractions of a second or an offset in place of the Z
// would fail.
TEST(Receipt, UtcTimestampForm) {
    const std::string stamp = utcTimestamp();
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"))) << stamp;
}

}  // namespace
