// The folder source: what it lists and in which order, reading whole files, and the names, links,
// FIFOs and unreadable files that must neither leave the folder nor block nor pass for missing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/content/db/folder_source.hpp"
#include "schema/schema_testing.hpp"
#include "tests/engine/content/loading_findings.hpp"
#include "tests/support/permission_checks.hpp"

namespace bw {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Builds a small real tree under the system's temporary directory and checks what FolderSource
// lists, sizes and reads from it. A test lays out files, links or FIFOs, opens a source on the
// game's folder and compares its answers; some then load a ContentDB from that source to see which
// messages the answers become. What lies in base_ beside game_ counts as outside the folder. A
// missing file answers nullopt, while one that exists but can't be read answers empty bytes.
class FolderSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X's in place, so it needs a mutable string
        // that outlives the call.
        std::string pattern = (fs::temp_directory_path() / "bw_folder_source_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        game_ = base_ / "game";
        fs::create_directories(game_ / "tiles");
    }
    void TearDown() override {
        std::error_code ignored;
        // The test that takes all permissions from locked.json relies on this to get them back. In
        // the other tests the file doesn't exist and the error is dropped.
        fs::permissions(base_ / "game" / "tiles" / "locked.json", fs::perms::owner_all, ignored);
        fs::remove_all(base_, ignored);
    }

    // Creates missing parent folders first, since an ofstream can't; a file already there is
    // replaced. Binary mode keeps the bytes exactly as given.
    void write(const fs::path& path, std::string_view content) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    fs::path base_;
    fs::path game_;
};

TEST_F(FolderSourceTest, ListsTheFolderOwnRegularFilesInByteOrder) {
    // Written out of order on purpose. By byte value Z (0x5A) comes before _ (0x5F) and a (0x61),
    // a10 before a9 because '1' is below '9', and the two-byte é (0xC3 first) comes last.
    for (const char* name : {"b.json", "a10.json", "a9.json", "Z.json", "_.json", "notes.txt", "\xC3\xA9.json"})
        write(game_ / "tiles" / name, "{}");
    fs::create_directories(game_ / "tiles" / "sub.json");
    write(game_ / "tiles" / "sub.json" / "inner.json", "{}");
    ASSERT_EQ(::mkfifo((game_ / "tiles" / "pipe.json").c_str(), 0600), 0);
    fs::create_symlink("b.json", game_ / "tiles" / "link.json");
    // Seen from tiles this leads to game/config.json, so it leaves tiles but not the game. The
    // target is written further down and must exist before list runs, or the link would count as
    // dangling.
    fs::create_symlink("../config.json", game_ / "tiles" / "up.json");  // inside the game's folder
    fs::create_symlink("gone.json", game_ / "tiles" / "dangling.json");
    write(base_ / "outside.json", "{}");
    fs::create_symlink(base_ / "outside.json", game_ / "tiles" / "escape.json");
    // Two steps up from tiles is base_, so this reaches the same outside file as the absolute link
    // above, by a relative path.
    fs::create_symlink("../../outside.json", game_ / "tiles" / "escape2.json");
    write(game_ / "config.json", "{}");

    const FolderSource source(game_.string());
    ASSERT_TRUE(source.isOpen());
    EXPECT_EQ(source.list("tiles"), (Lines{"Z.json", "_.json", "a10.json", "a9.json", "b.json", "link.json",
                                           "notes.txt", "up.json", "\xC3\xA9.json"}));
    EXPECT_EQ(source.list(""), Lines{"config.json"});
    EXPECT_EQ(source.list("tiles/sub.json"), Lines{"inner.json"});
    EXPECT_EQ(source.list("maps"), Lines{});
}

TEST_F(FolderSourceTest, ReadsWholeFilesAndAnswersNothingForMissingOnes) {
    // The length is explicit because the text holds a NUL: 8 bytes of JSON, the NUL, 0xFF and 5
    // bytes of tail make 15. Without it the string would end after the JSON.
    const std::string bytes("{\"a\": 1}\0\xFF tail", 15);
    write(game_ / "tiles" / "sand.json", bytes);
    std::string big(300000, 'x');
    write(game_ / "big.json", big);
    fs::create_symlink("sand.json", game_ / "tiles" / "link.json");
    const FolderSource source(game_.string());
    EXPECT_EQ(source.read("tiles/sand.json"), bytes);
    EXPECT_EQ(source.read("big.json"), big);
    EXPECT_EQ(source.read("tiles/link.json"), bytes);
    EXPECT_EQ(source.read("tiles/rock.json"), std::nullopt);
    // A regular file used as if it were a folder counts as missing, not as unreadable.
    EXPECT_EQ(source.read("tiles/sand.json/x"), std::nullopt);
    EXPECT_EQ(source.read("nothing/sand.json"), std::nullopt);
}

// A file's size comes from the file system, never from reading it: a file far past what a content
// file may be (sparse here, so nothing is written) is turned away by name and the rest loads.
TEST_F(FolderSourceTest, AFileTooLargeForContentIsReportedUnread) {
    write(game_ / "config.json", R"({"schemaVersion": 1})");
    write(game_ / "palettes.json", R"({"schemaVersion": 1, "palettes": []})");
    const std::string sand = R"({"schemaVersion": 1, "id": "sand"})";
    write(game_ / "tiles" / "sand.json", sand);
    write(game_ / "tiles" / "huge.json", R"({"schemaVersion": 1, "id": "huge"})");
    const std::uint64_t huge = kMaxContentFileBytes + 1;
    // Growing the file leaves a hole after the valid JSON at its start, so only the size can give
    // it away.
    ASSERT_EQ(::truncate((game_ / "tiles" / "huge.json").c_str(), static_cast<off_t>(huge)), 0);
    ASSERT_EQ(::mkfifo((game_ / "tiles" / "pipe.json").c_str(), 0600), 0);

    const FolderSource source(game_.string());
    EXPECT_EQ(source.size("tiles/huge.json"), huge);
    EXPECT_EQ(source.size("tiles/sand.json"), sand.size());
    EXPECT_EQ(source.size("tiles/pipe.json"), 0u) << "read answers empty bytes for it";
    EXPECT_EQ(source.size("tiles/rock.json"), std::nullopt);
    // The path leads back to an existing file inside the folder, yet it is refused for its form.
    EXPECT_EQ(source.size("../game/tiles/sand.json"), std::nullopt);

    const ContentDB db(source);
    // The exact match also shows that pipe.json, which list leaves out, causes no message.
    EXPECT_EQ(test::loadingLines(db),
              Lines{"error: tiles/huge.json: file is 67108865 bytes, a content file may be at most 67108864"});
    EXPECT_TRUE(db.tiles.contains("sand"));
    EXPECT_FALSE(db.tiles.contains("huge"));
}

TEST_F(FolderSourceTest, NamesThatCouldLeaveTheFolderAreRefused) {
    write(base_ / "secret.json", "{}");
    write(game_ / "tiles" / "sand.json", "{}");
    fs::create_symlink(base_ / "secret.json", game_ / "abs.json");
    fs::create_symlink("../secret.json", game_ / "rel.json");
    // Makes a folder link that leads outside, so that out/secret.json escapes in the middle of the
    // path and not at its last name.
    fs::create_symlink(base_, game_ / "out");
    const FolderSource source(game_.string());
    // Several of these spell the existing sand.json in another way, so a refusal comes from the
    // spelling. The last is 15 characters, a NUL and an x, 17 in all; cut at the NUL it would name
    // the real file.
    const std::string refused[] = {"../secret.json", "tiles/../../secret.json", (base_ / "secret.json").string(),
                                   "/etc/passwd", "./tiles/sand.json", "tiles//sand.json", "tiles/./sand.json",
                                   "tiles/sand.json/", "", "abs.json", "rel.json", "out/secret.json",
                                   std::string("tiles/sand.json\0x", 17)};
    for (const std::string& path : refused) EXPECT_EQ(source.read(path), std::nullopt) << path;
    EXPECT_EQ(source.list(".."), Lines{});
    EXPECT_EQ(source.list("out"), Lines{});
    EXPECT_EQ(source.list(base_.string()), Lines{});
    EXPECT_EQ(source.list("tiles/"), Lines{});
}

TEST_F(FolderSourceTest, TheFallbackWalkRefusesEveryLink) {
    write(game_ / "tiles" / "sand.json", "{}");
    fs::create_symlink("sand.json", game_ / "tiles" / "link.json");
    fs::create_symlink("tiles", game_ / "linked");
    const int dir = ::open(game_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dir, 0);
    const int plain = detail::openRefusingLinks(dir, "tiles/sand.json", O_RDONLY);
    EXPECT_GE(plain, 0);
    if (plain >= 0) ::close(plain);
    // Both links stay inside the folder, and here they fail all the same: this one as the last
    // name of the path, the next as a folder on the way.
    EXPECT_LT(detail::openRefusingLinks(dir, "tiles/link.json", O_RDONLY), 0);
    EXPECT_LT(detail::openRefusingLinks(dir, "linked/sand.json", O_RDONLY), 0);
    EXPECT_LT(detail::openRefusingLinks(dir, "tiles/rock.json", O_RDONLY), 0);
    ::close(dir);
}

// A FIFO or a file without permission exists, so it comes back as empty bytes: loading then
// names it in its JSON error instead of calling it missing. Opening the FIFO must not wait for
// a writer that never comes.
TEST_F(FolderSourceTest, FilesThatCannotBeReadComeBackEmpty) {
    ASSERT_EQ(::mkfifo((game_ / "config.json").c_str(), 0600), 0);
    fs::create_directories(game_ / "palettes.json");
    const FolderSource source(game_.string());
    EXPECT_EQ(source.read("config.json"), std::string());
    EXPECT_EQ(source.read("palettes.json"), std::string());
    const ContentDB db(source);
    // Empty bytes aren't valid JSON, so both names get a syntax error. A nullopt would have given
    // "file not found", as in the test of a folder that can't be opened.
    EXPECT_EQ(test::loadingLines(db), (Lines{"error: config.json: invalid JSON (syntax error)",
                                       "error: palettes.json: invalid JSON (syntax error)"}));

    write(game_ / "tiles" / "locked.json", R"({"schemaVersion": 1, "id": "locked"})");
    fs::permissions(game_ / "tiles" / "locked.json", fs::perms::none);
    const test::HeldToPermissions asAnyone;  // root too, as CI runs
    // Listing doesn't need to open the file for reading, so a locked file still shows up and can
    // be named in a message. The source was opened before the file was written and sees it anyway.
    EXPECT_EQ(source.list("tiles"), Lines{"locked.json"});
    EXPECT_EQ(source.read("tiles/locked.json"), std::string());
}

TEST_F(FolderSourceTest, AFolderThatCannotBeOpenedHasNothing) {
    const FolderSource source((base_ / "missing").string());
    EXPECT_FALSE(source.isOpen());
    EXPECT_EQ(source.list(""), Lines{});
    EXPECT_EQ(source.read("config.json"), std::nullopt);
    const ContentDB db(source);
    EXPECT_EQ(test::loadingLines(db), (Lines{"error: config.json: file not found", "error: palettes.json: file not found"}));
}

TEST_F(FolderSourceTest, KeepsReadingTheFolderItOpenedWhenItIsRenamed) {
    write(game_ / "config.json", "{}");
    const FolderSource source(game_.string());
    // The old path no longer exists after this, so a source that looked the folder up by name at
    // each read would find nothing.
    fs::rename(game_, base_ / "moved");
    EXPECT_EQ(source.read("config.json"), "{}");
}

}  // namespace
}  // namespace bw
