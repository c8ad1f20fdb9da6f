// Scanning a game folder into a file list, and verifying a folder against its receipt.
#include "launcher/file_scan.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/platform/scratch_folder.hpp"
#include "platform/sha256/sha256.hpp"

using namespace bw::launcher;
using bw::platform::sha256Hex;
using bw::test::writeFile;
namespace fs = std::filesystem;

namespace {

using Calls = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// A progress function that records its calls and answers false from call number `stopAt` (1-based).
FileProgress recorder(Calls& calls, size_t stopAt = 0) {
    // The call is recorded before the test, so the size already counts it: with `stopAt` 1 the
    // very first call answers false, with 3 the first two answer true. Zero never stops. `calls`
    // is held by reference and has to outlive the returned function.
    return [&calls, stopAt](std::uint64_t done, std::uint64_t total) {
        calls.emplace_back(done, total);
        return stopAt == 0 || calls.size() < stopAt;
    };
}

// The marker is left out only directly in the scanned folder; the file of the same name under
// "sub" is listed like any other. Empty folders leave no trace in the list.
TEST(ScanFiles, ListsFilesSortedWithoutTheTopMarker) {
    bw::test::ScratchFolder scratch;
    const fs::path game = scratch / "game";
    writeFile(game / ".bramwick-launcher", "game\n");
    writeFile(game / "a0.txt", "zero");
    writeFile(game / "a/b.txt", "bee");
    writeFile(game / "sub/.bramwick-launcher", "not the marker");
    writeFile(game / "empty", "");
    fs::create_directories(game / "nothing/inside");
    writeFile(scratch / "outside/secret", "out");
    fs::create_directory_symlink(scratch / "outside", game / "linked-folder");  // not followed
    fs::create_symlink(game / "a0.txt", game / "linked-file");                 // followed

    const auto files = scanFiles(game, nullptr);
    ASSERT_TRUE(files.ok()) << files.error();
    // Paths are relative to the scanned folder and ordered as whole strings, not folder by folder.
    // The linked file is listed under its own name with the size and hash of a0.txt, its target.
    const std::vector<ReceiptFile> want = {
        {"a/b.txt", 3, sha256Hex("bee")},  // '/' sorts before '0'
        {"a0.txt", 4, sha256Hex("zero")},
        {"empty", 0, sha256Hex("")},
        {"linked-file", 4, sha256Hex("zero")},
        {"sub/.bramwick-launcher", 14, sha256Hex("not the marker")},
    };
    EXPECT_EQ(*files, want);
}

// The total is known before the first file is hashed: 1 + 2 + 3 = 6 bytes. The loop checks only
// that `done` stays below 6, since the values in between depend on which file is taken first.
TEST(ScanFiles, ProgressBeforeEachFileAndCancel) {
    bw::test::ScratchFolder scratch;
    writeFile(scratch / "one", "1");
    writeFile(scratch / "two", "22");
    writeFile(scratch / "three", "333");

    Calls calls;
    ASSERT_TRUE(scanFiles(scratch.path(), recorder(calls)).ok());
    ASSERT_EQ(calls.size(), 3u);  // none after the last file
    EXPECT_EQ(calls[0], (std::pair<std::uint64_t, std::uint64_t>(0, 6)));
    for (const auto& [done, total] : calls) {
        EXPECT_EQ(total, 6u);
        EXPECT_LT(done, 6u);
    }

    Calls stopped;
    EXPECT_EQ(scanFiles(scratch.path(), recorder(stopped, 1)).error(), "cancelled");
    EXPECT_EQ(stopped.size(), 1u);
    // Refusing the third and last call still cancels the whole scan, although two files are done
    // by then; no partial list comes back.
    Calls later;
    EXPECT_EQ(scanFiles(scratch.path(), recorder(later, 3)).error(), "cancelled");
    EXPECT_EQ(later.size(), 3u);
}

TEST(ScanFiles, Failures) {
    bw::test::ScratchFolder scratch;
    EXPECT_EQ(scanFiles(scratch / "missing", nullptr).error(), "can't read " + (scratch / "missing").string());
    writeFile(scratch / "plain", "x");
    // Only the failure is checked here, not its message.
    EXPECT_FALSE(scanFiles(scratch / "plain", nullptr).ok());
    // A regular file whose reading fails (even for root): this process's memory from address 0.
    writeFile(scratch / "game/fine", "x");
    fs::create_directories(scratch / "game/dir");
    fs::create_symlink("/proc/self/mem", scratch / "game/dir/unreadable");
    // One unreadable file fails the whole scan instead of being skipped. The message names it
    // relative to the scanned folder, whereas a missing top folder is named by its full path.
    EXPECT_EQ(scanFiles(scratch / "game", nullptr).error(), "can't read dir/unreadable");
}

// A file name that isn't UTF-8 scans as its bytes; writing it into a receipt is refused cleanly.
TEST(ScanFiles, NamesThatAreNotUtf8) {
    bw::test::ScratchFolder scratch;
    writeFile(scratch / "game/odd\xff", "x");
    const auto files = scanFiles(scratch / "game", nullptr);
    ASSERT_TRUE(files.ok());
    ASSERT_EQ(files->size(), 1u);
    // The byte 0xff occurs nowhere in valid UTF-8, so the name can't pass for text in another
    // script. The scan must hand it on unchanged.
    EXPECT_EQ(files->at(0).path, "odd\xff");
    Receipt receipt{"g", "1", std::string(64, '0'), "odd", scratch / "game", "t", *files};
    EXPECT_EQ(writeReceipt(scratch / "g.json", receipt).error(), "can't write " + (scratch / "g.json.tmp").string());
}

// The receipt is scanned from the folder itself, so the two agree when a test begins, and each
// test then changes one side. gtest builds a new fixture for every test, so changes don't carry
// over.
class VerifyFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorded sizes are 5, 7 and 5 bytes, 17 in all, which the progress test counts on.
        writeFile(scratch / "game/a.txt", "alpha");
        writeFile(scratch / "game/b/c.txt", "charlie");
        writeFile(scratch / "game/d.txt", "delta");
        receipt = Receipt{"game", "1.0", std::string(64, '0'), "a.txt", scratch / "game", "t", {}};
        receipt.files = *scanFiles(scratch / "game", nullptr);
    }
    bw::test::ScratchFolder scratch;
    Receipt receipt;
};

TEST_F(VerifyFiles, ReportsEachFileThatIsNotAsRecorded) {
    EXPECT_TRUE(verifyFiles(receipt, nullptr).empty());
    writeFile(scratch / "game/extra.txt", "not in the receipt");  // not reported
    EXPECT_TRUE(verifyFiles(receipt, nullptr).empty());

    fs::remove(scratch / "game/a.txt");
    // With the size unchanged at 7 bytes, only the hash can reveal the change.
    writeFile(scratch / "game/b/c.txt", "charliE");  // same size, one byte differs
    fs::remove(scratch / "game/d.txt");
    fs::create_directory(scratch / "game/d.txt");  // a folder in a file's place
    // The problems come in the receipt's order. A folder standing where a file belongs is
    // "missing", not "changed".
    EXPECT_EQ(verifyFiles(receipt, nullptr),
              (std::vector<std::string>{"missing: a.txt", "changed: b/c.txt", "missing: d.txt"}));

    // Only the first line is looked at, because the other two files are still wrong from the step
    // above.
    writeFile(scratch / "game/a.txt", "alpha!");  // another size
    EXPECT_EQ(verifyFiles(receipt, nullptr)[0], "changed: a.txt");
}

TEST_F(VerifyFiles, ProgressCancelAndEmptyReceipt) {
    fs::remove(scratch / "game/a.txt");
    Calls calls;
    EXPECT_EQ(verifyFiles(receipt, recorder(calls)), std::vector<std::string>{"missing: a.txt"});
    // Sizes come from the receipt, counted whatever each file's outcome.
    EXPECT_EQ(calls, (Calls{{0, 17}, {5, 17}, {12, 17}}));

    // Cancelling adds "cancelled" after the problems found so far. At the first call nothing has
    // been checked yet; at the second a.txt has already been found missing.
    Calls first;
    EXPECT_EQ(verifyFiles(receipt, recorder(first, 1)), std::vector<std::string>{"cancelled"});
    Calls second;
    EXPECT_EQ(verifyFiles(receipt, recorder(second, 2)),
              (std::vector<std::string>{"missing: a.txt", "cancelled"}));

    // An empty answer means that all is well, so a receipt with no files has to give a problem of
    // its own instead of passing with nothing checked.
    receipt.files.clear();
    EXPECT_EQ(verifyFiles(receipt, nullptr), std::vector<std::string>{"the receipt lists no files"});
}

}  // namespace
