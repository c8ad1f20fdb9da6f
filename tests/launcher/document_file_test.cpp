// Reading the launcher's documents whole, and its readers facing what may lie at their paths
// instead of a document: each must answer at once with its fallback.
#include "launcher/document_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "launcher/receipt.hpp"
#include "launcher/settings.hpp"
#include "tests/platform/scratch_folder.hpp"
#include "tests/support/hostile_files.hpp"

namespace bw::launcher {
namespace {

namespace fs = std::filesystem;

// A limit is the largest size still read: "ten" holds 10 bytes, so limit 10 gives its text and
// limit 9 gives Unreadable with an empty text, not the first nine bytes. A folder and a link to
// nothing count as Absent, just like a missing name, while a link to a regular file is followed.
TEST(ReadWholeFile, ReadsRegularFilesUpToTheLimitOnly) {
    test::ScratchFolder scratch;
    test::writeFile(scratch / "ten", "0123456789");
    test::writeFile(scratch / "empty", "");
    fs::create_directory(scratch / "folder");
    // The link's target is a bare name, which the system resolves against the folder the link lies
    // in, so it finds "ten" wherever the scratch folder is.
    ASSERT_EQ(::symlink("ten", (scratch / "link").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (scratch / "dangling").c_str()), 0);
    struct Case {
        const char* file;
        std::uint64_t limit;
        DocumentRead outcome;
        std::string text;
    };
    // The empty file with limit 0 shows that size and limit may be equal even at zero, and that an
    // empty document is Read, with the same empty text as a refusal. The outcome alone tells the
    // two apart.
    const Case cases[] = {
        {"ten", 10, DocumentRead::Read, "0123456789"},
        {"ten", 9, DocumentRead::Unreadable, ""},
        {"empty", 0, DocumentRead::Read, ""},
        {"link", 10, DocumentRead::Read, "0123456789"},
        {"missing", 10, DocumentRead::Absent, ""},
        {"dangling", 10, DocumentRead::Absent, ""},
        {"folder", 10, DocumentRead::Absent, ""},
    };
    for (const Case& c : cases) {
        const DocumentText read = readWholeFile(scratch / c.file, c.limit);
        // The limit is printed as well as the name, since "ten" appears twice in the table.
        EXPECT_EQ(read.outcome, c.outcome) << c.file << " " << c.limit;
        EXPECT_EQ(read.text, c.text) << c.file << " " << c.limit;
    }
}

// Each reader with a sound document (so that an oversized copy of it would read, were the limit
// ignored) and the answer that shows its fallback.
TEST(HostileDocuments, SettingsAndReceiptsFallBackAtOnce) {
    test::ScratchFolder scratch;
    // The two readers return different types, so `read` turns each answer into a string that can
    // be compared with `fallback`, and one loop can drive both.
    struct Reader {
        const char* what;
        fs::path file;
        std::string document;
        std::uint64_t limit;
        std::function<std::string()> read;
        std::string fallback;
    };
    const fs::path settings = scratch / "settings.json";
    const fs::path receipt = scratch / "receipts" / "moor.json";
    // Settings show no error, so their fallback is recognised by comparing with a default
    // Settings; the document therefore has to hold values that differ from the defaults. A
    // receipt's fallback is its error message.
    const Reader readers[] = {
        {"settings", settings, R"({"checkForUpdates": false, "installRoot": "/games"})", kDocumentBytes,
         [&] { return loadSettings(settings) == Settings{} ? std::string("defaults") : std::string("read"); },
         "defaults"},
        {"receipt", receipt,
         R"({"id": "moor", "version": "1.0", "exe": "moor", "dir": "/games/moor", "files": []})", kReceiptBytes,
         [&] { return readReceipt(receipt).error(); }, "the receipt is broken"},
    };
    for (const Reader& reader : readers) {
        test::writeFile(reader.file, reader.document);
        // Without this check the loop below could pass for the wrong reason: a document refused
        // for its contents would give the fallback whatever was planted.
        ASSERT_NE(reader.read(), reader.fallback) << reader.what << ": the sound document must read";
        for (const test::Hostile kind : test::kHostileKinds) {
            SCOPED_TRACE(std::string(reader.what) + " facing " + test::hostileName(kind));
            test::plantHostile(reader.file, kind, reader.document, reader.limit);
            const std::optional<std::string> answer = test::answerPromptly<std::string>(reader.read, reader.file);
            // An empty optional means that no answer came in time. The assertion has to stop the
            // test here, because the next line dereferences the answer.
            ASSERT_TRUE(answer.has_value()) << "the reader waited";
            EXPECT_EQ(*answer, reader.fallback);
        }
    }
}

// A named pipe left where a save writes its temporary file: the save fails at once with its
// message and the document it would have replaced stays.
TEST(HostileDocuments, ANamedPipeAtTheTemporaryFileFailsTheSaveAtOnce) {
    test::ScratchFolder scratch;
    const fs::path settings = scratch / "settings.json";
    const fs::path receipt = scratch / "receipts" / "moor.json";
    Receipt moor;
    moor.id = "moor";
    moor.version = "1.0";
    moor.exe = "moor";
    moor.dir = "/games/moor";
    const struct {
        fs::path file;
        std::function<Status()> save;
    } savers[] = {
        {settings, [&] { return saveSettings(settings, Settings{"/srv/games", false, true}); }},
        {receipt, [&] { return writeReceipt(receipt, moor); }},
    };
    for (const auto& saver : savers) {
        SCOPED_TRACE(saver.file.string());
        // This first save puts down the document that must survive the second. Nothing here makes
        // the "receipts" folder, so the receipt's save has to make it too.
        ASSERT_TRUE(saver.save().ok());
        const std::string before = test::readFile(saver.file);
        fs::path temporary = saver.file;
        // `+=` appends to the file name itself, giving "settings.json.tmp" beside the document;
        // `/=` would name something inside it.
        temporary += ".tmp";
        test::plantHostile(temporary, test::Hostile::NamedPipe, "", 0);
        const std::optional<Status> saved = test::answerPromptly<Status>(saver.save, temporary);
        ASSERT_TRUE(saved.has_value()) << "the save waited for a reader";
        EXPECT_EQ(saved->error(), "can't write " + temporary.string());
        EXPECT_EQ(test::readFile(saver.file), before);
    }
}

// Whatever was left at a save's temporary name: a link is never written through (nor is a file
// made where it points), a leftover file is replaced, and what can't be cleared away fails the save
// with its message while the document it would have replaced stays.
TEST(WriteByReplacement, TheTemporaryFileIsAlwaysMadeAnew) {
    test::ScratchFolder scratch;
    // Only the version differs between the two receipts, which is enough to tell the kept document
    // from the new one by its bytes.
    const auto receiptOf = [](const char* version) {
        Receipt receipt;
        receipt.id = "moor";
        receipt.version = version;
        receipt.exe = "moor";
        receipt.dir = "/games/moor";
        return receipt;
    };
    // `second` picks which of two contents to save. The round saves the first, plants a leftover
    // and then saves the second, so the bytes on disk tell which save took effect.
    const struct {
        const char* what;
        std::function<Status(const fs::path&, bool second)> save;
    } savers[] = {
        {"settings.json",
         [](const fs::path& file, bool second) {
             return saveSettings(file, Settings{second ? "/srv/second" : "/srv/first", false, second});
         }},
        {"moor.json",
         [&](const fs::path& file, bool second) { return writeReceipt(file, receiptOf(second ? "2.0" : "1.0")); }},
    };
    // Both link targets lie outside "data", so clearing that folder between rounds leaves them
    // alone. Nothing in the test makes `nowhere`: if it exists after a save, the save wrote
    // through the link.
    const fs::path victim = scratch / "victim";
    const fs::path nowhere = scratch / "nowhere";
    // `saves` tells whether the second save is expected to succeed. Only the folder with a file in
    // it makes it fail; links and plain files are cleared away. The planting functions return void
    // because a fatal gtest assertion can be used only in such a function.
    const struct {
        const char* what;
        std::function<void(const fs::path& temporary)> plant;
        bool saves;
    } leftovers[] = {
        {"a link to another file", [&](const fs::path& t) { ASSERT_EQ(::symlink(victim.c_str(), t.c_str()), 0); },
         true},
        {"a link to nothing", [&](const fs::path& t) { ASSERT_EQ(::symlink(nowhere.c_str(), t.c_str()), 0); }, true},
        {"a half-written file", [](const fs::path& t) { test::writeFile(t, "{\"install"); }, true},
        {"a folder with a file in it", [](const fs::path& t) { test::writeFile(t / "x", "x"); }, false},
    };
    for (const auto& saver : savers) {
        // The reference is the second content saved where no leftover stands in the way. Comparing
        // with its bytes later shows that nothing of a leftover, such as the half-written text,
        // got into the document.
        const fs::path reference = scratch / "reference" / saver.what;
        ASSERT_TRUE(saver.save(reference, true).ok());
        for (const auto& leftover : leftovers) {
            SCOPED_TRACE(std::string(saver.what) + " with " + leftover.what + " at its temporary name");
            const fs::path file = scratch / "data" / saver.what;
            fs::path temporary = file;
            temporary += ".tmp";
            // Clears the previous round's document together with its leftover. The planted folder
            // outlives the save it refuses, and would otherwise make the next round's first save
            // fail.
            fs::remove_all(scratch / "data");
            fs::remove(nowhere);
            // This save has to come before the planting, since it goes through the same temporary
            // name.
            ASSERT_TRUE(saver.save(file, false).ok());
            const std::string before = test::readFile(file);
            test::writeFile(victim, "the victim's own bytes");
            leftover.plant(temporary);

            const Status saved = saver.save(file, true);
            EXPECT_EQ(test::readFile(victim), "the victim's own bytes");
            // symlink_status looks at the name itself without following a link, so even a dangling
            // link at `nowhere` would be noticed.
            EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
            // Had the planted link itself been moved over the document, a check that follows links
            // could still see a regular file. symlink_status shows the link.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
            if (leftover.saves) {
                EXPECT_TRUE(saved.ok()) << saved.error();
                EXPECT_EQ(test::readFile(file), test::readFile(reference));
                EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
            } else {
                EXPECT_EQ(saved.error(), "can't write " + temporary.string());
                EXPECT_EQ(test::readFile(file), before);
            }
        }
    }
}

}  // namespace
}  // namespace bw::launcher
