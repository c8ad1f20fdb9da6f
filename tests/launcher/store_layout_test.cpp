// The store's layout: phase names, paths, the installed-receipt lookup, the marker check, free
// space and the manifest fetch.
#include <sys/stat.h>

#include "tests/launcher/store_fixture.hpp"

using namespace bw::launcher;
using namespace bw::test;

namespace {

TEST(StoreLayout, PhaseNames) {
    // 0 to 5 are the phases that have a name. 6 is the first number past them, so a new phase
    // means moving that row too.
    const std::vector<std::pair<std::int32_t, std::string_view>> cases = {
        {0, "CHECKING"},  {1, "DOWNLOADING"}, {2, "VERIFYING"}, {3, "UNPACKING"},
        {4, "INSTALLING"}, {5, "REMOVING"},   {6, ""},          {-1, ""}, {1000, ""}};
    for (const auto& [value, name] : cases) EXPECT_EQ(phaseName(value), name) << value;
}

TEST(StoreLayout, ReceiptAndDownloadPaths) {
    // Both paths are only put together, never opened, so /d and /g needn't exist.
    Store store("/d", "/g", nullptr);
    EXPECT_EQ(store.downloadPath("game", "1.2.0"), fs::path("/d/downloads/game-1.2.0.zip.part"));
    EXPECT_EQ(store.receiptPath("game"), fs::path("/d/receipts/game.json"));
}

TEST(StoreLayout, InstalledReceiptOnlyForAValidIdWithItsOwnReceipt) {
    StoreWorld world;
    world.installVersion("1.0.0");
    ASSERT_TRUE(world.store.installedReceipt("moor"));
    EXPECT_EQ(world.store.installedReceipt("moor")->version, "1.0.0");

    // A receipt copied under another name names another game: not this one's.
    fs::copy_file(world.store.receiptPath("moor"), world.store.receiptPath("fen"));
    EXPECT_FALSE(world.store.installedReceipt("fen"));
    // An invalid id is refused before it names a file.
    writeFile(world.data / "receipts" / "Moor.json", readFile(world.store.receiptPath("moor")));
    // Moor.json is there and ../receipts/moor leads back to the good receipt, so neither refusal
    // comes from a file that can't be found.
    EXPECT_FALSE(world.store.installedReceipt("Moor"));
    EXPECT_FALSE(world.store.installedReceipt("../receipts/moor"));
    // Comes last because the cases above copy the good receipt. A receipt that can't be parsed
    // counts as not installed.
    writeFile(world.store.receiptPath("moor"), "{");
    EXPECT_FALSE(world.store.installedReceipt("moor"));
}

TEST(StoreLayout, MarkerCheck) {
    ScratchFolder scratch;
    const fs::path folder = scratch / "games" / "moor";
    fs::create_directories(folder);
    const fs::path marker = folder / kMarkerFileName;

    struct Case {
        const char* name;
        // Run by the loop on a folder without a marker, so each case builds its own from nothing.
        std::function<void()> makeMarker;
        bool accepted;
    };
    // The inner function runs long after this call has returned, so it keeps its own copy of the
    // text; the marker's path outlives the table and is held by reference.
    const auto bytes = [&](std::string text) { return [&marker, text] { writeFile(marker, text); }; };
    const std::vector<Case> cases = {
        {"id and line feed", bytes("moor\n"), true},
        {"id without line feed", bytes("moor"), true},
        {"more lines after the id", bytes("moor\nanything\n"), true},
        {"trailing blank", bytes("moor \n"), false},
        {"carriage return line feed", bytes("moor\r\n"), false},
        {"another game's id", bytes("fen\n"), false},
        {"empty", bytes(""), false},
        {"id after a long first line", bytes(std::string(100, 'm') + "\nmoor\n"), false},
        {"a folder", [&] { fs::create_directory(marker); }, false},
        {"a link to a good marker",
         [&] {
             // The target's text would pass if it were read, so the refusal rests on the marker
             // being a link.
             writeFile(scratch / "elsewhere", "moor\n");
             fs::create_symlink(scratch / "elsewhere", marker);
         },
         false},
        // A pipe would block a plain read for ever.
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(marker.c_str(), 0600), 0); }, false},
        {"missing", [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever the previous case left, be it a file, a folder, a link or a pipe. A link
        // is removed without touching its target, and having nothing to remove is no error.
        fs::remove_all(marker);
        c.makeMarker();
        EXPECT_EQ(isLauncherFolder(folder, "moor"), c.accepted);
    }

    fs::remove_all(marker);
    // A good marker again: from here the path and the id vary instead.
    writeFile(marker, "moor\n");
    // The slash gives the path an empty last component, which must not change the answer.
    EXPECT_TRUE(isLauncherFolder(folder.string() + "/", "moor"));
    EXPECT_FALSE(isLauncherFolder(folder, "Moor"));
    // The same folder, spelled from the current directory. Its marker is within reach, yet a path
    // that isn't absolute is refused.
    EXPECT_FALSE(isLauncherFolder(folder.lexically_relative(fs::current_path()), "moor"));
    EXPECT_FALSE(isLauncherFolder(folder / "bin", "moor"));  // not there
    writeFile(folder / "plain", "moor\n");
    EXPECT_FALSE(isLauncherFolder(folder / "plain", "moor"));  // a file, not a folder
    // A folder directly under the root never passes, whatever it holds.
    EXPECT_FALSE(isLauncherFolder("/moor", "moor"));
    EXPECT_FALSE(isLauncherFolder("/", "moor"));
}

TEST(StoreLayout, FreeSpaceGoesThroughTheProbeOnTheGamesRoot) {
    Store store("/d", "/somewhere/games", nullptr);
    fs::path asked;
    // The probe makes the figure exact and catches which path was asked about.
    store.setFreeSpaceProbe([&](const fs::path& path) {
        asked = path;
        return std::uint64_t{12345};
    });
    EXPECT_EQ(store.freeSpace(), 12345u);
    EXPECT_EQ(asked, fs::path("/somewhere/games"));

    EXPECT_EQ(Store("/d", "", nullptr).freeSpace(), 0u);
    // The system's measure climbs to an existing ancestor of a games root not made yet.
    ScratchFolder scratch;
    // Neither "not" nor "yet" exists, so the climb takes two steps, to the scratch folder. The
    // figure depends on the machine, so it is only checked to be above zero.
    EXPECT_GT(Store(scratch.path(), scratch / "not" / "yet", nullptr).freeSpace(), 0u);
}

TEST(StoreLayout, FetchManifest) {
    StoreWorld world;
    GameEntry game = world.entry();
    world.fetcher.files[game.manifest] =
        R"({"version":"1.0.0","zip":"moor-1.0.0.zip","sha256":")" + std::string(64, 'a') + R"(","size":10})";
    const bw::Result<Manifest> manifest = world.store.fetchManifest(game);
    ASSERT_TRUE(manifest.ok()) << manifest.error();
    EXPECT_EQ(manifest->zip, "moor-1.0.0.zip");

    // A manifest is an object, so an array gets this message too, well-formed as it is.
    world.fetcher.files[game.manifest] = "[]";
    EXPECT_EQ(world.store.fetchManifest(game).error(), "the manifest isn't JSON");
    // Nothing is registered under this address, which the test's fetcher answers with a 404.
    game.manifest = std::string(kSite) + "gone.json";
    EXPECT_EQ(world.store.fetchManifest(game).error(), "the server said 404");

    // Forgets the requests made so far, so the last check sees this call alone: a game without a
    // manifest address is turned down before anything is fetched.
    world.fetcher.gets.clear();
    game.manifest.clear();
    EXPECT_EQ(world.store.fetchManifest(game).error(), "not offered for this system yet");
    EXPECT_TRUE(world.fetcher.gets.empty());
}

}  // namespace
