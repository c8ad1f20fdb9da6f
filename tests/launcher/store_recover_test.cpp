// Recovery at start: the state an update, an install or a removal leaves when it is cut at each of
// its steps, built on disk, and what recovery makes of it; and which files of the receipts folder
// it acts on.
#include "tests/launcher/store_fixture.hpp"

using namespace bw::launcher;
using namespace bw::test;

namespace {

// The tests compare recovery's answer with these lines word for word and in order, so a change of
// wording in the store has to be made here too.
const std::string kPutBack = "moor: put the previous version back (an update was cut short)";
const std::string kClearedOld = "moor: cleared the replaced version";
const std::string kClearedUnpack = "moor: cleared an unfinished unpack";

// Version 1.0.0 installed, and version 2.0.0's marked folder and receipt for the same place ready
// to be laid out the way a cut update leaves them.
class CutUpdate : public StoreWorld {
public:
    // The whole 2.0.0 game folder, marker included, kept apart so that a cut can lay it down in
    // whichever place it needs.
    fs::path newFiles;
    Receipt newReceipt;

    CutUpdate() {
        installVersion("1.0.0");
        // A second world with folders of its own: 2.0.0 can be installed there in full without
        // updating the game in this one. It ends with the constructor, hence the copy of its
        // files.
        StoreWorld side;
        side.installVersion("2.0.0");
        newFiles = scratch / "v2";
        fs::copy(side.gameFolder(), newFiles, fs::copy_options::recursive);
        newReceipt = *side.store.installedReceipt("moor");
        // The receipt was written for the side world's game folder. Unless it is pointed at this
        // world's, it would describe a place the test doesn't use.
        newReceipt.dir = gameFolder();
    }
    // work(".old") is moor.old in the games folder: a work folder sits beside the game's and
    // carries its name plus a suffix.
    fs::path work(const char* suffix) const { return games / (std::string("moor") + suffix); }
    void copyNewFilesTo(const fs::path& place) const { fs::copy(newFiles, place, fs::copy_options::recursive); }
    // Leaves nothing at the game's own place until the cut copies something there.
    void moveGameTo(const fs::path& place) const { fs::rename(gameFolder(), place); }
    void writeNewReceipt() const { ASSERT_TRUE(writeReceipt(store.receiptPath("moor"), newReceipt).ok()); }
};

TEST(StoreRecover, AnUpdateCutAtEachStep) {
    struct Case {
        const char* name;
        // Lays out the disk as the cut leaves it, starting from 1.0.0 installed whole.
        std::function<void(CutUpdate&)> cut;
        std::vector<std::string> lines;
        std::string version;  // installed afterwards, its files verified
    };
    const std::vector<Case> cases = {
        {"nothing to do", [](CutUpdate&) {}, {}, "1.0.0"},
        {"while unpacking", [](CutUpdate& w) { w.copyNewFilesTo(w.work(".staging")); }, {kClearedUnpack}, "1.0.0"},
        {"while lifting the top folder", [](CutUpdate& w) { w.copyNewFilesTo(w.work(".inner")); }, {kClearedUnpack},
         "1.0.0"},
        {"after the game was moved aside",
         [](CutUpdate& w) {
             // Now moor.old holds the only copy of the installed version and the game's own place
             // is empty. Recovery has two things to settle here, and reports putting the game back
             // first.
             w.moveGameTo(w.work(".old"));
             w.copyNewFilesTo(w.work(".staging"));
         },
         {kPutBack, kClearedUnpack}, "1.0.0"},
        // The receipt still describes the previous version, which goes back in so the two agree.
        {"after the new files were moved in",
         [](CutUpdate& w) {
             w.moveGameTo(w.work(".old"));
             w.copyNewFilesTo(w.gameFolder());
         },
         {kPutBack}, "1.0.0"},
        {"while the new receipt was written",
         [](CutUpdate& w) {
             // The same folders as in the row above, plus a finished receipt that never got its
             // final name. moor.json is still the one for 1.0.0 and it decides, so the new version
             // is given up along with its receipt.
             w.moveGameTo(w.work(".old"));
             w.copyNewFilesTo(w.gameFolder());
             // Makes a complete 2.0.0 receipt elsewhere, then moves it to moor.json.tmp, where a
             // write stopped just before its last rename would leave it.
             ASSERT_TRUE(writeReceipt(w.scratch / "side.json", w.newReceipt).ok());
             fs::rename(w.scratch / "side.json", w.store.receiptPath("moor").string() + ".tmp");
         },
         {kPutBack}, "1.0.0"},
        {"while the replaced version was deleted",
         [](CutUpdate& w) {
             w.moveGameTo(w.work(".old"));
             w.copyNewFilesTo(w.gameFolder());
             w.writeNewReceipt();
             // The marker is among the files already deleted, so moor.old can't show whose it is.
             // It must be cleared all the same, with the receipt and the folder in place both at
             // 2.0.0.
             fs::remove(w.work(".old") / ".bramwick-launcher");
             fs::remove_all(w.work(".old") / "bin");
         },
         {kClearedOld}, "2.0.0"},
        {"after the receipt, the replaced version whole",
         [](CutUpdate& w) {
             // The old version is whole and could go back, but the receipt already describes
             // 2.0.0, so the update counts as done and only the clearing is left.
             w.moveGameTo(w.work(".old"));
             w.copyNewFilesTo(w.gameFolder());
             w.writeNewReceipt();
         },
         {kClearedOld}, "2.0.0"},
        // Neither folder matches the receipt: the marked folder in place stays.
        {"new files moved in, previous version damaged",
         [](CutUpdate& w) {
             w.moveGameTo(w.work(".old"));
             w.copyNewFilesTo(w.gameFolder());
             // The receipt lists readme.txt, so without it moor.old no longer matches the 1.0.0
             // receipt, and the 2.0.0 files in place don't match it either.
             fs::remove(w.work(".old") / "readme.txt");
         },
         {kClearedOld}, ""},
        {"a removal cut after the folder was moved aside",
         [](CutUpdate& w) { w.copyNewFilesTo(w.work(".removing")); }, {}, "1.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, since both the cut and the recovery change the disk.
        CutUpdate world;
        c.cut(world);
        EXPECT_EQ(world.store.recover(), c.lines);
        // Holds for every work folder, moor.removing included, which is cleared without a line in
        // the answer.
        EXPECT_EQ(entriesOf(world.games), std::set<std::string>{"moor"});
        // An unfinished moor.json.tmp has to be gone as well.
        EXPECT_EQ(entriesOf(world.data / "receipts"), std::set<std::string>{"moor.json"});
        // The damaged row names no version: its receipt says 1.0.0 while the files in place are
        // from 2.0.0, so the checks below couldn't agree on one.
        if (!c.version.empty()) {
            EXPECT_EQ(world.store.installedReceipt("moor")->version, c.version);
            EXPECT_EQ(world.verifyLines(), std::vector<std::string>{});
            // Verifying passes over files the receipt doesn't list, so the tree is compared too;
            // it would show a stray file left in the game folder.
            EXPECT_EQ(fileTree(world.gameFolder()), installedTree(c.version));
        }
        EXPECT_EQ(world.store.recover(), std::vector<std::string>{});  // settled for good
    }
}

TEST(StoreRecover, AnOldFolderWithoutTheGamesMarkerIsLeftAlone) {
    for (const char* marker : {"", "fen\n"}) {
        SCOPED_TRACE(marker);
        CutUpdate world;
        // The receipt stands and the game's place is empty, which in the table above gets moor.old
        // put back. Here only the marker differs.
        world.moveGameTo(world.work(".old"));
        fs::remove(world.work(".old") / ".bramwick-launcher");
        // One row writes another game's marker; the other goes on with no marker file at all.
        if (*marker) writeFile(world.work(".old") / ".bramwick-launcher", marker);
        // Lists the paths under the whole scratch folder, so anything moved, added or deleted
        // there shows up in the comparison.
        const std::set<std::string> before = fileTree(world.scratch.path());
        EXPECT_EQ(world.store.recover(), std::vector<std::string>{});
        EXPECT_EQ(fileTree(world.scratch.path()), before);
    }
}

TEST(StoreRecover, AReceiptThatCouldntBeWrittenIsSettledAtTheNextStart) {
    StoreWorld world;
    world.installVersion("1.0.0");
    // A folder where the receipt's temporary file goes makes the receipt unwritable.
    const fs::path temporary = world.store.receiptPath("moor").string() + ".tmp";
    // Creates moor.json.tmp as a folder on the way. With a file inside, it can't be removed like
    // an empty folder either.
    writeFile(temporary / "blocker", "x");
    // The install fails at its receipt, after the folders were switched. The checks below pin what
    // that leaves: 2.0.0 in place, 1.0.0 in moor.old and the download kept.
    EXPECT_EQ(world.store.install(world.entry(), world.publish("2.0.0"), {}).error(), "can't write " + temporary.string());
    EXPECT_EQ(entriesOf(world.games), (std::set<std::string>{"moor", "moor.old"}));
    EXPECT_EQ(fileTree(world.gameFolder()), installedTree("2.0.0"));
    EXPECT_TRUE(fs::exists(world.part("2.0.0")));

    // The receipt still describes 1.0.0, so this is the same state as an update cut after the new
    // files were moved in, and it is undone in the same way.
    EXPECT_EQ(world.store.recover(), std::vector<std::string>{kPutBack});
    EXPECT_EQ(entriesOf(world.games), std::set<std::string>{"moor"});
    EXPECT_EQ(world.verifyLines(), std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(temporary / "blocker"));  // not a file: not the store's to delete
}

TEST(StoreRecover, NoReceiptsFolder) {
    StoreWorld world;
    EXPECT_EQ(world.store.recover(), std::vector<std::string>{});
    // Looking for receipts must not create the data folder.
    EXPECT_FALSE(fs::exists(world.data));
}

TEST(StoreRecover, TemporaryReceipts) {
    struct Case {
        const char* name;
        std::function<void(StoreWorld&)> make;
        std::vector<std::string> lines;
        std::set<std::string> receipts;  // the receipts folder afterwards
    };
    // Appends to the whole name, which gives moor.json.tmp; replacing the extension would give
    // moor.tmp.
    const auto temporaryOf = [](StoreWorld& w, const std::string& id) {
        return fs::path(w.store.receiptPath(id).string() + ".tmp");
    };
    const std::vector<Case> cases = {
        {"beside the receipt",
         [&](StoreWorld& w) { fs::copy_file(w.store.receiptPath("moor"), temporaryOf(w, "moor")); }, {}, {"moor.json"}},
        // A first install cut between writing the receipt and renaming it: the receipt goes in.
        {"the only receipt of a finished install",
         [&](StoreWorld& w) { fs::rename(w.store.receiptPath("moor"), temporaryOf(w, "moor")); },
         {"moor: kept the receipt that was being written"}, {"moor.json"}},
        {"half written",
         [&](StoreWorld& w) {
             fs::rename(w.store.receiptPath("moor"), temporaryOf(w, "moor"));
             // Cuts the JSON off partway. With no moor.json beside it there is no readable receipt
             // to keep, and the remains are deleted without a line.
             fs::resize_file(temporaryOf(w, "moor"), 40);
         },
         {}, {}},
        {"another game's receipt",
         [&](StoreWorld& w) { fs::copy_file(w.store.receiptPath("moor"), temporaryOf(w, "fen")); }, {},
         {"moor.json"}},
        {"any other temporary file", [](StoreWorld& w) { writeFile(w.data / "receipts" / "notes.tmp", "x"); }, {},
         {"moor.json"}},
        {"a folder is not a file",
         [](StoreWorld& w) { writeFile(w.data / "receipts" / "fen.json.tmp" / "x", "x"); }, {},
         {"moor.json", "fen.json.tmp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld world;
        world.installVersion("1.0.0");
        c.make(world);
        EXPECT_EQ(world.store.recover(), c.lines);
        EXPECT_EQ(entriesOf(world.data / "receipts"), c.receipts);
        // The half-written row ends without a receipt, so it has nothing to verify against. In the
        // other rows the game must have come through untouched.
        if (c.receipts.count("moor.json")) {
            EXPECT_EQ(world.verifyLines(), std::vector<std::string>{});
        }
    }
}

// Only a receipt named after its own valid id speaks for a game; anything else in the folder is
// left as it is, and the leftovers it seems to point at too.
TEST(StoreRecover, OnlyReceiptsNamedAfterTheirGameAreActedOn) {
    struct Case {
        const char* name;
        // Takes moor.json out of play. Not each row does it by renaming: one overwrites the file
        // and one puts a folder in its place.
        std::function<void(CutUpdate&)> rename;
    };
    const std::vector<Case> cases = {
        {"under another game's name", [](CutUpdate& w) { fs::rename(w.store.receiptPath("moor"), w.store.receiptPath("fen")); }},
        {"under a name that isn't an id",
         [](CutUpdate& w) { fs::rename(w.store.receiptPath("moor"), w.data / "receipts" / "Moor.json"); }},
        {"without the extension", [](CutUpdate& w) { fs::rename(w.store.receiptPath("moor"), w.data / "receipts" / "moor"); }},
        {"broken", [](CutUpdate& w) { writeFile(w.store.receiptPath("moor"), "{\"id\": \"moor\", \"dir\": 3}"); }},
        {"a folder in the receipt's place",
         [](CutUpdate& w) {
             fs::remove(w.store.receiptPath("moor"));
             fs::create_directory(w.store.receiptPath("moor"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CutUpdate world;
        // With a good receipt these leftovers would give two lines, as in the row "after the game
        // was moved aside". The silence expected below is therefore due to the receipt alone.
        world.moveGameTo(world.work(".old"));
        world.copyNewFilesTo(world.work(".staging"));
        c.rename(world);
        const std::set<std::string> before = fileTree(world.scratch.path());
        EXPECT_EQ(world.store.recover(), std::vector<std::string>{});
        EXPECT_EQ(fileTree(world.scratch.path()), before);
    }
}

}  // namespace
