// Verifying an installed game and removing it: results, cancel, refusals, and exactly what a
// removal deletes and keeps.
#include "tests/launcher/store_fixture.hpp"

using namespace bw::launcher;
using namespace bw::test;

namespace {

TEST(StoreVerify, ReportsMissingAndChangedFilesInReceiptOrder) {
    StoreWorld world;
    world.installVersion("1.0.0");
    ProgressLog log;
    auto lines = world.store.verify("moor", log.function());
    ASSERT_TRUE(lines.ok());
    EXPECT_TRUE(lines->empty());
    // Four reports but one entry here: the log folds reports of the same phase into one.
    EXPECT_EQ(log.phases(), std::vector<Phase>{Phase::Verifying});
    EXPECT_EQ(log.reports.size(), 4u);  // one per file

    // A check of sizes alone would pass this file; its contents have to be read to find the
    // change.
    writeFile(world.gameFolder() / "readme.txt", "Moor, version 1.0.1\n");  // same size, other bytes
    fs::remove(world.gameFolder() / "bin/moor");
    writeFile(world.gameFolder() / "extra.txt", "not in the receipt, not a problem");
    // The order is the receipt's, not that of the damage: readme.txt was spoiled first but is
    // listed second.
    EXPECT_EQ(world.verifyLines(), (std::vector<std::string>{"missing: bin/moor", "changed: readme.txt"}));
    EXPECT_EQ(fileTree(world.gameFolder()).count("bin/moor"), 0u);  // verify changes nothing
}

TEST(StoreVerify, CancelledAfterFindingProblemsIsStillCancelled) {
    StoreWorld world;
    world.installVersion("1.0.0");
    fs::remove_all(world.gameFolder() / "bin");
    ProgressLog log;
    // Lets the run go on until a report shows some progress, then asks it to stop.
    log.stopAt = [](const Report& r) { return r.done > 0; };
    // The answer is the error and not the lines found so far, which could be taken for a full
    // result.
    EXPECT_EQ(world.store.verify("moor", log.function()).error(), "cancelled");
}

TEST(StoreVerify, ReceiptThatListsNoFiles) {
    StoreWorld world;
    world.installVersion("1.0.0");
    Receipt receipt = *world.store.installedReceipt("moor");
    // Only the list is emptied and the receipt is written back properly, so it still reads as a
    // valid one.
    receipt.files.clear();
    ASSERT_TRUE(writeReceipt(world.store.receiptPath("moor"), receipt).ok());
    // With no files to compare there would be nothing to report, and the game would look whole;
    // the line keeps that apart from a clean result.
    EXPECT_EQ(world.verifyLines(), std::vector<std::string>{"the receipt lists no files"});
}

TEST(StoreVerifyRemove, NotInstalled) {
    StoreWorld world;
    EXPECT_EQ(world.store.verify("moor", {}).error(), "it isn't installed");
    EXPECT_EQ(world.store.remove("moor", {}).error(), "it isn't installed");
    // Well-formed JSON that lacks the rest of a receipt counts as no receipt. Neither call may
    // delete or rewrite it, which the last check confirms.
    writeFile(world.store.receiptPath("moor"), "{\"id\":\"moor\"}");  // broken: kept as it is
    EXPECT_EQ(world.store.verify("moor", {}).error(), "it isn't installed");
    EXPECT_EQ(world.store.remove("moor", {}).error(), "it isn't installed");
    EXPECT_EQ(readFile(world.store.receiptPath("moor")), "{\"id\":\"moor\"}");
}

TEST(StoreRemove, TakesTheGameAndItsDownloadsOffTheDiskAndNothingElse) {
    StoreWorld world;
    world.installVersion("1.0.0");
    const fs::path downloads = world.data / "downloads";
    // A download belongs to the game by its id and the dash after it. So moor-x goes, though it
    // isn't named like a zip, and moorland-1.0.zip.part stays, having an "l" where the dash would
    // be.
    for (const char* name : {"moor-0.9.0.zip.part", "moor-2.0.0.zip.part", "moor-x", "moorland-1.0.zip.part"})
        writeFile(downloads / name, "bytes");
    // Sits at the name a removal moves the game's folder to. It isn't empty, so a rename onto it
    // would fail unless it is cleared first.
    writeFile(world.games / "moor.removing" / "left" / "over", "from an earlier removal");
    writeFile(world.games / "fen" / "game", "another game");
    writeFile(world.scratch / "saves" / "moor" / "save1", "the player's save");

    ProgressLog log;
    log.stopAt = [](const Report&) { return true; };  // removal can't be cancelled
    ASSERT_EQ(world.store.remove("moor", log.function()).error(), "");
    // A single report of 0 out of 0: a removal tells its phase but not how far it has come.
    EXPECT_EQ(log.reports, std::vector<Report>{(Report{Phase::Removing, 0, 0})});
    EXPECT_EQ(entriesOf(world.games), std::set<std::string>{"fen"});
    EXPECT_EQ(entriesOf(downloads), std::set<std::string>{"moorland-1.0.zip.part"});
    EXPECT_EQ(entriesOf(world.data / "receipts"), std::set<std::string>{});
    EXPECT_EQ(readFile(world.scratch / "saves" / "moor" / "save1"), "the player's save");
}

TEST(StoreRemove, AFolderDeletedByHand) {
    StoreWorld world;
    world.installVersion("1.0.0");
    writeFile(world.part("1.0.0"), "partial");
    fs::remove_all(world.gameFolder());
    // A folder that is gone isn't refused for lack of a marker, as there is nothing left to
    // protect. The receipt and the partial download still have to go, or the game would go on
    // counting as installed.
    ASSERT_EQ(world.store.remove("moor", {}).error(), "");
    EXPECT_FALSE(fs::exists(world.store.receiptPath("moor")));
    EXPECT_EQ(entriesOf(world.data / "downloads"), std::set<std::string>{});
}

TEST(StoreRemove, RefusesAFolderTheLauncherDidntMake) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> spoil;
    };
    const std::vector<Case> cases = {
        {"marker removed", [](const fs::path& f) { fs::remove(f / ".bramwick-launcher"); }},
        {"marker of another game", [](const fs::path& f) { writeFile(f / ".bramwick-launcher", "fen\n"); }},
        {"a file in the folder's place",
         [](const fs::path& f) {
             // The file holds the very text of a good marker, so it is refused for not being a
             // folder.
             fs::remove_all(f);
             writeFile(f, "moor\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld world;
        world.installVersion("1.0.0");
        // A removal that goes through deletes this download. Finding it still there shows that the
        // refusal came before anything was touched.
        writeFile(world.part("2.0.0"), "partial");
        c.spoil(world.gameFolder());
        // Taken after the spoiling, so the comparison covers only what the removal does.
        const std::set<std::string> before = fileTree(world.scratch.path());
        EXPECT_EQ(world.store.remove("moor", {}).error(),
                  "the launcher won't remove " + world.gameFolder().string() + ": it didn't make that folder");
        EXPECT_EQ(fileTree(world.scratch.path()), before);
    }
}

TEST(StoreRemove, ARunningGameStaysInstalled) {
    StoreWorld world;
    world.installVersion("1.0.0");
    {
        // The block bounds the life of the running game, which must be over before the last
        // removal of this test.
        RunningGame game(world.gameFolder() / "bin/moor", world.gameFolder());
        EXPECT_EQ(world.store.remove("moor", {}).error(), "couldn't remove it (is the game still running?)");
        // The refusal must leave no trace: the game is at its own name and not at moor.removing,
        // and its files are whole.
        EXPECT_EQ(entriesOf(world.games), std::set<std::string>{"moor"});
        EXPECT_EQ(world.verifyLines(), std::vector<std::string>{});
    }
    // A process working in a folder below the game's counts too.
    {
        RunningGame game(world.gameFolder() / "bin/moor", world.gameFolder() / "data");
        EXPECT_EQ(world.store.remove("moor", {}).error(), "couldn't remove it (is the game still running?)");
    }
    // Succeeds with nothing changed but the process gone, so the running game was the reason for
    // both refusals and neither left anything in the way.
    EXPECT_EQ(world.store.remove("moor", {}).error(), "");
}

// Whatever deletes a game folder or a work folder removes a link found there, never what it
// points at: a game may link its saves out of its folder, and a work folder may be a link.
TEST(StoreRemove, DeletingNeverFollowsALinkOutOfTheGame) {
    struct Case {
        const char* name;
        std::function<void(StoreWorld&, const fs::path& outside)> links;
        std::function<void(StoreWorld&)> act;
    };
    const auto linkGameToOutside = [](StoreWorld& w, const fs::path& outside) {
        // A link to a folder is what a recursive deletion could walk into. The next line adds a
        // link to a single file, one level further down.
        fs::create_directory_symlink(outside, w.gameFolder() / "saves");
        fs::create_symlink(outside / "precious", w.gameFolder() / "data" / "precious");
    };
    const auto linkWorkFoldersToOutside = [](StoreWorld& w, const fs::path& outside) {
        // Takes each work name in advance with a link to the outside folder. Clearing through such
        // a link would empty that folder, and unpacking through it would fill it.
        for (const char* work : {"moor.staging", "moor.inner", "moor.old", "moor.removing"})
            fs::create_directory_symlink(outside, w.games / work);
    };
    // With 1.0.0 already installed, installing 2.0.0 runs as an update and so replaces the linked
    // folder.
    const auto update = [](StoreWorld& w) { w.installVersion("2.0.0"); };
    const auto remove = [](StoreWorld& w) { ASSERT_EQ(w.store.remove("moor", {}).error(), ""); };
    const auto recover = [](StoreWorld& w) { w.store.recover(); };
    const std::vector<Case> cases = {
        {"update of a game with links out", linkGameToOutside, update},
        {"removal of a game with links out", linkGameToOutside, remove},
        {"update beside linked work folders", linkWorkFoldersToOutside, update},
        {"removal beside linked work folders", linkWorkFoldersToOutside, remove},
        {"recovery beside linked work folders", linkWorkFoldersToOutside, recover},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld world;
        world.installVersion("1.0.0");
        const fs::path outside = world.scratch / "outside";
        writeFile(outside / "precious", "the player's");
        // One level down, so that a deletion which descends before it removes anything shows as
        // well.
        writeFile(outside / "deeper" / "more", "also the player's");
        c.links(world, outside);
        c.act(world);
        // The exact set of paths catches files added through a link as well as files lost.
        EXPECT_EQ(fileTree(outside), (std::set<std::string>{"precious", "deeper/", "deeper/more"}));
        EXPECT_EQ(readFile(outside / "precious"), "the player's");
    }
}

TEST(StoreRemove, AGameInAFolderBesideTheGameIsNotTakenForIt) {
    StoreWorld world;
    world.installVersion("1.0.0");
    // "moor2" begins with "moor", so comparing the two folders as plain text prefixes would count
    // this process as the game's. The exec puts sleep in the shell's own process, which leaves a
    // single process working in moor2.
    writeFile(world.games / "moor2" / "run", "#!/bin/sh\nexec sleep 30\n");
    fs::permissions(world.games / "moor2" / "run", fs::perms::owner_all);
    RunningGame other(world.games / "moor2" / "run", world.games / "moor2");
    EXPECT_EQ(world.store.remove("moor", {}).error(), "");
}

}  // namespace
