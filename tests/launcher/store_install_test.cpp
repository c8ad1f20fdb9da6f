// Installing, updating and repairing: the whole life of a game, the shapes of archives, every
// refusal, the room checks, each download branch, each cancel point and each failure after
// unpacking, with the exact disk each one leaves.
#include <sys/stat.h>

#include <regex>

#include "platform/path_text.hpp"
#include "platform/zip/zip_unpack.hpp"
#include "tests/launcher/store_fixture.hpp"

using namespace bw::launcher;
using namespace bw::test;

namespace {

// The prefix itself goes in too, because the trees compared here list a folder as its own name
// ending in a slash. Nesting the calls builds paths from the inside out: under("games/",
// under("moor/", {"run"})) gives "games/", "games/moor/" and "games/moor/run".
std::set<std::string> under(const std::string& prefix, const std::set<std::string>& names) {
    std::set<std::string> result{prefix};
    for (const std::string& name : names) result.insert(prefix + name);
    return result;
}

// Takes the left set by value, so adding to it leaves the caller's set alone; the first test below
// adds to the same dataTree three times.
std::set<std::string> operator+(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Looks at the owner's execute bit alone. A path that can't be read counts as not executable, so a
// missing file fails the check instead of passing unnoticed.
bool isExecutable(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && (info.st_mode & S_IXUSR) != 0;
}

// What the receipt of a version should list: the archive's files without the top folder.
std::vector<ReceiptFile> filesOf(const std::string& version) {
    std::vector<ReceiptFile> files;
    for (const ZipEntry& entry : gameFiles(version, ""))
        files.push_back({entry.name, entry.data.size(), bw::platform::sha256Hex(entry.data)});
    // The receipts are compared as vectors, where order counts, so the expected list is put in
    // path order like the one in the receipt.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return files;
}

// The steps share one world and build on each other: install 1.0.0, update to 2.0.0, damage and
// repair 2.0.0, remove. The tree is taken from the scratch root, so a stray file in either the
// data folder or the games root fails the comparison, not just one inside the game.
TEST(StoreInstall, InstallUpdateVerifyRepairRemove) {
    StoreWorld world;
    ProgressLog log;
    const Manifest v1 = world.publish("1.0.0");
    ASSERT_EQ(world.store.install(world.entry(), v1, log.function()).error(), "");

    // Nothing is listed below data/downloads/, so each comparison with this set also demands that
    // the finished download was deleted.
    const std::set<std::string> dataTree = {"data/", "data/downloads/", "data/receipts/", "data/receipts/moor.json"};
    EXPECT_EQ(fileTree(world.scratch.path()), dataTree + under("games/", under("moor/", installedTree("1.0.0"))));
    // The marker holds the game's id and a line feed. A marker naming another id doesn't make the
    // folder this game's, as the test of folders the launcher didn't make shows.
    EXPECT_EQ(readFile(world.gameFolder() / ".bramwick-launcher"), "moor\n");
    EXPECT_TRUE(isExecutable(world.gameFolder() / "bin/moor"));

    const std::optional<Receipt> receipt = world.store.installedReceipt("moor");
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->version, "1.0.0");
    EXPECT_EQ(receipt->zipSha256, v1.sha256);
    EXPECT_EQ(receipt->exe, "bin/moor");
    EXPECT_EQ(receipt->dir, world.gameFolder());
    // The time differs from run to run, so only its shape is checked. regex_match has to match the
    // whole string, so anything before or after the UTC form ending in Z fails.
    EXPECT_TRUE(std::regex_match(receipt->installedAt, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
    EXPECT_EQ(receipt->files, filesOf("1.0.0"));

    // Reports: every phase in order; the download's last report is the whole zip; one hashing
    // report per file, each with the bytes hashed before it.
    EXPECT_EQ(log.phases(), (std::vector<Phase>{Phase::Checking, Phase::Downloading, Phase::Verifying,
                                                Phase::Unpacking, Phase::Installing}));
    EXPECT_EQ(log.reports.front(), (Report{Phase::Checking, 0, 0}));
    // Searching from the back finds the final download report; the earlier ones carry partial byte
    // counts.
    const auto lastDownload = std::find_if(log.reports.rbegin(), log.reports.rend(),
                                           [](const Report& r) { return r.phase == Phase::Downloading; });
    EXPECT_EQ(*lastDownload, (Report{Phase::Downloading, v1.size, v1.size}));
    // The window of five must open with the Installing report that has no total yet, which leaves
    // four reports for the hashing. The 5 therefore depends on how many files gameFiles makes, and
    // has to change along with that number.
    std::vector<Report> hashing(log.reports.end() - 5, log.reports.end());
    std::uint64_t total = 0;
    // Adds up the unpacked sizes, not the zip's size: hashing progress is measured against the
    // files on disk, while download progress is measured against the archive.
    for (const ReceiptFile& file : filesOf("1.0.0")) total += file.size;
    EXPECT_EQ(hashing.front(), (Report{Phase::Installing, 0, 0}));
    EXPECT_EQ(hashing.back().total, total);

    // Update: exactly the new files; the replaced version and the download are gone.
    ASSERT_EQ(world.store.install(world.entry(), world.publish("2.0.0"), {}).error(), "");
    EXPECT_EQ(fileTree(world.scratch.path()), dataTree + under("games/", under("moor/", installedTree("2.0.0"))));
    EXPECT_EQ(world.store.installedReceipt("moor")->files, filesOf("2.0.0"));
    EXPECT_EQ(world.verifyLines(), std::vector<std::string>{});

    // Repair: the same version over a damaged folder.
    writeFile(world.gameFolder() / "readme.txt", "scribbled on");
    // One file is altered and another deleted, so that verify has to report both kinds of damage.
    // The expected lines are in path order, data/common.txt before readme.txt, and not grouped by
    // kind.
    fs::remove(world.gameFolder() / "data/common.txt");
    EXPECT_EQ(world.verifyLines(), (std::vector<std::string>{"missing: data/common.txt", "changed: readme.txt"}));
    // Asking for the version that is already installed must not be cut short as nothing to do:
    // this is how a repair works, and the two damaged files come back.
    ASSERT_EQ(world.store.install(world.entry(), world.publish("2.0.0"), {}).error(), "");
    EXPECT_EQ(world.verifyLines(), std::vector<std::string>{});
    EXPECT_EQ(fileTree(world.scratch.path()), dataTree + under("games/", under("moor/", installedTree("2.0.0"))));

    ASSERT_EQ(world.store.remove("moor", {}).error(), "");
    // Removing takes away the game's folder and its receipt but leaves the shared folders
    // standing, empty and ready for the next install.
    EXPECT_EQ(fileTree(world.scratch.path()), (std::set<std::string>{"data/", "data/downloads/", "data/receipts/", "games/"}));
    EXPECT_FALSE(world.store.installedReceipt("moor"));
}

TEST(StoreInstall, ArchiveShapes) {
    struct Case {
        const char* name;
        std::vector<ZipEntry> entries;
        std::string exe;
        std::set<std::string> tree;  // of the game folder, marker included
    };
    // A single top folder is dropped from every path, but just once: "moor/moor/run" ends up as
    // "moor/run". Anything else at the top level, such as notes.txt beside moor/, turns lifting
    // off, and a lone top file has no folder to lift. The program's path is given as it is after
    // lifting, which is why the last case needs "moor/run" where the lifted one needs "run".
    const std::vector<Case> cases = {
        {"one top folder is lifted", gameFiles("1.0.0"), "bin/moor", installedTree("1.0.0")},
        {"one top folder with its own entry", {{"moor/", ""}, {"moor/run", "x"}}, "run", {".bramwick-launcher", "run"}},
        {"only the top folder is lifted", {{"moor/moor/run", "x"}}, "moor/run",
         {".bramwick-launcher", "moor/", "moor/run"}},
        {"one top file stays", {{"run", "x"}}, "run", {".bramwick-launcher", "run"}},
        {"several top entries stay", gameFiles("1.0.0", ""), "bin/moor", installedTree("1.0.0")},
        {"a top folder beside a file stays", {{"moor/run", "x"}, {"notes.txt", "n"}}, "moor/run",
         {".bramwick-launcher", "moor/", "moor/run", "notes.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld world;
        Manifest manifest = world.publish(world.entry(), "1.0.0", c.entries);
        manifest.exe = c.exe;
        ASSERT_EQ(world.store.install(world.entry(), manifest, {}).error(), "");
        EXPECT_EQ(fileTree(world.gameFolder()), c.tree);
        // The work folders sit beside the game in the games root, so a single entry there means
        // that none was left behind.
        EXPECT_EQ(entriesOf(world.games), std::set<std::string>{"moor"});
        EXPECT_EQ(world.store.installedReceipt("moor")->exe, c.exe);
    }
}

TEST(StoreInstall, TheProgramIsExecutableWhateverTheArchiveSaid) {
    StoreWorld world;
    // Mode 0644 has no execute bit at all, so the bit checked below can't have come from the
    // archive; the install has to set it.
    Manifest manifest = world.publish(world.entry(), "1.0.0",
                                      {{"moor/bin/moor", "#!/bin/sh\n", ZipMethod::Stored, 0644}, {"moor/readme.txt", "r"}});
    ASSERT_EQ(world.store.install(world.entry(), manifest, {}).error(), "");
    EXPECT_TRUE(isExecutable(world.gameFolder() / "bin/moor"));
}

TEST(StoreInstall, TheManifestsProgramComesBeforeTheEntrys) {
    StoreWorld world;
    Manifest manifest = world.publish("1.0.0");
    // readme.txt is a file the archive does contain, so the install can succeed with it. Both the
    // receipt and the execute bit then show which of the two program names was followed.
    manifest.exe = "readme.txt";
    ASSERT_EQ(world.store.install(world.entry(), manifest, {}).error(), "");
    EXPECT_EQ(world.store.installedReceipt("moor")->exe, "readme.txt");
    EXPECT_TRUE(isExecutable(world.gameFolder() / "readme.txt"));
}

TEST(StoreInstall, RefusedBeforeAnythingHappens) {
    struct Case {
        const char* name;
        // Gets both the entry and the manifest, because a refusal can come from either one. Each
        // case starts from a pair that would install and spoils it, so the message is tied to that
        // change.
        std::function<void(GameEntry&, Manifest&)> change;
        std::string message;
    };
    const std::string cantInstall = "this game can't be installed";
    const std::string noProgram = "the library doesn't say which program starts the game";
    const std::vector<Case> cases = {
        {"not offered here", [](GameEntry& e, Manifest&) { e.manifest.clear(); }, cantInstall},
        {"invalid id", [](GameEntry& e, Manifest&) { e.id = "Moor"; }, cantInstall},
        {"id that leaves the folder", [](GameEntry& e, Manifest&) { e.id = "../moor"; }, cantInstall},
        {"version that names another file", [](GameEntry&, Manifest& m) { m.version = "1/../../x"; }, cantInstall},
        {"in development", [](GameEntry& e, Manifest&) { e.availability = Availability::InDevelopment; },
         "this game isn't released"},
        {"no program anywhere", [](GameEntry& e, Manifest& m) { e.exe.clear(); m.exe.clear(); }, noProgram},
        {"program outside the folder", [](GameEntry&, Manifest& m) { m.exe = "../moor"; }, noProgram},
        {"absolute program", [](GameEntry& e, Manifest&) { e.exe = "/bin/sh"; }, noProgram},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld world;
        GameEntry game = world.entry();
        Manifest manifest = world.publish("1.0.0");
        c.change(game, manifest);
        ProgressLog log;
        EXPECT_EQ(world.store.install(game, manifest, log.function()).error(), c.message);
        // These refusals come before even the Checking report, unlike those for a folder already
        // in the way, which are reached after it. The empty tree below shows that neither the data
        // folder nor the games root was created.
        EXPECT_TRUE(log.reports.empty());
        EXPECT_EQ(fileTree(world.scratch.path()), std::set<std::string>{});
    }
}

TEST(StoreInstall, AFolderTheLauncherDidntMakeIsLeftAlone) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // The second case has a marker, so finding the file isn't enough: what it says must match the
    // id. The dangling link is there because a plain exists check follows links and would call the
    // path free, although the name is taken.
    const std::vector<Case> cases = {
        {"folder without a marker", [](const fs::path& p) { writeFile(p / "save.dat", "precious"); }},
        {"marker of another game",
         [](const fs::path& p) {
             writeFile(p / "save.dat", "precious");
             writeFile(p / ".bramwick-launcher", "fen\n");
         }},
        {"plain file", [](const fs::path& p) { writeFile(p, "precious"); }},
        {"dangling link", [](const fs::path& p) { fs::create_symlink("nowhere", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld world;
        // The games root has to exist first, since a symbolic link can't be created in a missing
        // folder.
        fs::create_directories(world.games);
        c.make(world.gameFolder());
        const std::set<std::string> before = fileTree(world.games);
        ProgressLog log;
        EXPECT_EQ(world.store.install(world.entry(), world.publish("1.0.0"), log.function()).error(),
                  "there's already a folder called moor where games go, and the launcher didn't make it");
        EXPECT_EQ(fileTree(world.games), before);
        // Checking is the one report made: the folder is looked at before any download starts and
        // before the data folder is created, so a refusal costs the player no waiting and leaves
        // no trace.
        EXPECT_EQ(log.reports, std::vector<Report>{(Report{Phase::Checking, 0, 0})});
        EXPECT_TRUE(world.fetcher.downloads.empty());
        EXPECT_FALSE(fs::exists(world.data));
    }
}

TEST(StoreInstall, AnUpdateStaysInTheFolderTheGameIsIn) {
    StoreWorld world;
    world.installVersion("1.0.0");
    // Same data folder, other games root: the second store reads the receipts of the first, as
    // happens when the place for games is changed after a game was installed. The receipt's folder
    // wins over the new root.
    Store moved(world.data, world.scratch / "elsewhere", &world.fetcher);
    ASSERT_EQ(moved.install(world.entry(), world.publish("2.0.0"), {}).error(), "");
    EXPECT_EQ(moved.installedReceipt("moor")->dir, world.gameFolder());
    EXPECT_EQ(fileTree(world.gameFolder()), installedTree("2.0.0"));
    EXPECT_FALSE(fs::exists(world.scratch / "elsewhere" / "moor"));

    // A receipt whose folder lost its marker no longer holds the game there.
    fs::remove(world.gameFolder() / ".bramwick-launcher");
    // Both conditions must hold for an update to stay put: a receipt naming the folder, and the
    // marker in it. With the marker gone, version 3.0.0 goes under the new root and the old folder
    // keeps its 2.0.0 files.
    ASSERT_EQ(moved.install(world.entry(), world.publish("3.0.0"), {}).error(), "");
    EXPECT_EQ(moved.installedReceipt("moor")->dir, world.scratch / "elsewhere" / "moor");
    std::set<std::string> unmarked = installedTree("2.0.0");
    unmarked.erase(".bramwick-launcher");
    EXPECT_EQ(fileTree(world.gameFolder()), unmarked);  // not the launcher's any more: untouched
}

TEST(StoreInstall, TheGamesFolderCantBeMade) {
    StoreWorld world;
    writeFile(world.scratch / "file", "x");
    // A plain file stands where the parent folder would be, so creating the folder fails whatever
    // rights the test runs with.
    Store store(world.data, world.scratch / "file" / "games", &world.fetcher);
    EXPECT_EQ(store.install(world.entry(), world.publish("1.0.0"), {}).error(),
              "can't make the folder " + (world.scratch / "file" / "games").string());
}

TEST(StoreInstall, RoomBeforeDownloading) {
    constexpr std::uint64_t MB = 1'000'000;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        const char* name;
        std::uint64_t size;  // the manifest's
        std::uint64_t have;  // bytes already downloaded
        std::uint64_t free;
        std::string message;  // empty: the check passes
    };
    // Bytes already downloaded lower the need: 350 MB with nothing there becomes 310 MB with 40 MB
    // there. They can't lower it past the point where no download is left, so a 150 MB part of a
    // 100 MB zip still needs 250 MB. A sum too large for 64 bits stays at the maximum, as wrapping
    // round would give a small number that passes. Zero means unknown, for the size as well as for
    // the free space, and skips the check.
    const std::vector<Case> cases = {
        {"nothing downloaded", 100 * MB, 0, 300 * MB, "not enough room: it needs 350.0 MB, there's 300.0 MB free"},
        {"part downloaded", 100 * MB, 40 * MB, 300 * MB, "not enough room: it needs 310.0 MB, there's 300.0 MB free"},
        {"just enough", 100 * MB, 40 * MB, 310 * MB, ""},
        {"part larger than announced", 100 * MB, 150 * MB, 200 * MB,
         "not enough room: it needs 250.0 MB, there's 200.0 MB free"},
        {"a huge size doesn't wrap", kMax - 10, 0, 1'000'000 * MB,
         "not enough room: it needs " + formatBytes(kMax) + ", there's " + formatBytes(1'000'000 * MB) + " free"},
        {"no size given", 0, 0, 1, ""},
        {"free space unknown", 100 * MB, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld world;
        Manifest manifest = world.publish("1.0.0");
        manifest.size = c.size;
        world.free = c.free;
        if (c.have > 0) {
            writeFile(world.part("1.0.0"), "");
            fs::resize_file(world.part("1.0.0"), c.have);  // sparse: no real bytes needed
        }
        ProgressLog log;
        // Stops at the first report after Checking. An install that passes the room check
        // therefore ends as "cancelled", which is how the passing cases are told from the refused
        // ones without downloading anything of the announced size.
        log.stopAt = [](const Report& r) { return r.phase != Phase::Checking; };
        EXPECT_EQ(world.store.install(world.entry(), manifest, log.function()).error(),
                  c.message.empty() ? "cancelled" : c.message);
        if (!c.message.empty()) {
            EXPECT_TRUE(world.fetcher.downloads.empty());
        }
    }
}

TEST(StoreInstall, RoomBeforeUnpacking) {
    StoreWorld world;
    Manifest manifest = world.publish("1.0.0");
    const std::uint64_t zip = manifest.size;
    manifest.size = 0;  // only the second check speaks
    // One byte short of the limit, which is twice the zip's size plus 20,000,000 bytes. The
    // message names just the doubled size, hence its "about".
    world.free = 2 * zip + 20'000'000 - 1;
    EXPECT_EQ(world.store.install(world.entry(), manifest, {}).error(),
              "not enough room to unpack it: it needs about " + formatBytes(2 * zip) + ", there's " +
                  formatBytes(world.free) + " free");
    // A refusal at this point comes after the download, so the part is kept and freeing some space
    // is enough to go on. The staging folder hasn't been created yet.
    EXPECT_EQ(entriesOf(world.data / "downloads"), std::set<std::string>{"moor-1.0.0.zip.part"});
    EXPECT_FALSE(fs::exists(world.games / "moor.staging"));

    // Now the free space equals the limit exactly, and that is enough.
    world.free += 1;
    EXPECT_EQ(world.store.install(world.entry(), manifest, {}).error(), "");
    // The complete download was kept: without a size to compare, it is resumed, with nothing missing.
    ASSERT_EQ(world.fetcher.downloads.size(), 2u);
    EXPECT_TRUE(world.fetcher.downloads[1].resume);
    EXPECT_EQ(world.fetcher.downloads[1].from, zip);
}

TEST(StoreInstall, DownloadBranches) {
    // What lies in the downloads folder before the install: nothing, the whole zip, a zip of the
    // right length with one wrong byte, its first 100 bytes, or 100 bytes that don't belong to it.
    enum class Part { None, Complete, CompleteWrong, Prefix, WrongPrefix };
    struct Case {
        const char* name;
        Part part;
        bool siteServesBadBytes;
        std::vector<FakeFetcher::Fault> faults;
        std::string message;  // empty: installed
        std::vector<std::pair<bool, std::uint64_t>> calls;  // (resume, from) of each download
        std::uint64_t partLeft;  // bytes of the part afterwards; 0: no part
    };
    const std::string checksum = "the download didn't match its checksum, so it wasn't installed. Try again";
    const std::string broke = "the download broke off";
    // A part on disk earns one second chance: if it proves wrong or its resume fails, a single
    // fresh download follows. A fresh download that fails isn't repeated. With two faults the
    // message is that of the fresh try, and 70 bytes remain, not 170, because that try started
    // from nothing. Bytes with a wrong checksum are deleted, while a broken-off download keeps
    // what it got.
    const std::vector<Case> cases = {
        {"fresh download", Part::None, false, {}, "", {{false, 0}}, 0},
        {"complete part is only hashed again", Part::Complete, false, {}, "", {}, 0},
        {"complete part with a wrong hash is fetched fresh once", Part::CompleteWrong, false, {}, "", {{false, 0}}, 0},
        {"complete part wrong, fresh download wrong", Part::CompleteWrong, true, {}, checksum, {{false, 0}}, 0},
        {"fresh download with a wrong hash", Part::None, true, {}, checksum, {{false, 0}}, 0},
        {"partial part resumed", Part::Prefix, false, {}, "", {{true, 100}}, 0},
        {"stale partial part fetched fresh", Part::WrongPrefix, false, {}, "", {{true, 100}, {false, 0}}, 0},
        {"resumed download fails, fresh one works", Part::Prefix, false, {{50, broke}}, "", {{true, 100}, {false, 0}}, 0},
        {"resumed and fresh downloads fail", Part::Prefix, false, {{50, "stopped early"}, {70, broke}}, broke,
         {{true, 100}, {false, 0}}, 70},
        {"fresh download fails", Part::None, false, {{60, broke}}, broke, {{false, 0}}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld world;
        world.fetcher.chunk = 64;
        const Manifest manifest = world.publish("1.0.0");
        // A copy, taken before the served bytes may be swapped for the bad ones further down; the
        // checks at the end still need the right content.
        const std::string good = world.served(manifest);
        std::string bad = good;
        // Flipping bits with a nonzero mask is sure to change the byte and keeps the length, so
        // the size can't give the damage away and the hash has to.
        bad[bad.size() / 2] ^= 0x55;
        const std::map<Part, std::string> parts = {{Part::Complete, good},
                                                   {Part::CompleteWrong, bad},
                                                   {Part::Prefix, good.substr(0, 100)},
                                                   {Part::WrongPrefix, std::string(100, 'x')}};
        if (c.part != Part::None) writeFile(world.part("1.0.0"), parts.at(c.part));
        if (c.siteServesBadBytes) world.served(manifest) = bad;
        world.fetcher.faults.assign(c.faults.begin(), c.faults.end());

        ProgressLog log;
        EXPECT_EQ(world.store.install(world.entry(), manifest, log.function()).error(), c.message);
        std::vector<std::pair<bool, std::uint64_t>> calls;
        for (const auto& call : world.fetcher.downloads) calls.emplace_back(call.resume, call.from);
        EXPECT_EQ(calls, c.calls);
        if (c.partLeft == 0) {
            EXPECT_FALSE(fs::exists(world.part("1.0.0")));
        } else {
            // Comparing the content and not just the length shows that the kept part is a true
            // beginning of the zip, which a later resume relies on.
            EXPECT_EQ(readFile(world.part("1.0.0")), good.substr(0, c.partLeft));
        }
        EXPECT_EQ(fs::exists(world.gameFolder()), c.message.empty());
        // The report after Checking is already Verifying, so a complete part skips the download
        // phase altogether and isn't announced as a download of zero bytes.
        if (c.part == Part::Complete) {
            EXPECT_EQ(log.phases()[1], Phase::Verifying);
        }
    }
}

TEST(StoreInstall, ACancelledDownloadKeepsItsPartForTheNextInstall) {
    StoreWorld world;
    world.fetcher.chunk = 64;
    const Manifest manifest = world.publish("1.0.0");
    ProgressLog log;
    // With chunks of 64 bytes the third report stands at 192, and the stop falls there. The part
    // then holds 192 bytes too: a chunk that was reported has also been written, so the next
    // install can resume from exactly that offset.
    log.stopAt = [](const Report& r) { return r.phase == Phase::Downloading && r.done >= 192; };
    EXPECT_EQ(world.store.install(world.entry(), manifest, log.function()).error(), "cancelled");
    EXPECT_EQ(log.reports.back(), (Report{Phase::Downloading, 192, manifest.size}));
    EXPECT_EQ(fs::file_size(world.part("1.0.0")), 192u);

    ASSERT_EQ(world.store.install(world.entry(), manifest, {}).error(), "");
    ASSERT_EQ(world.fetcher.downloads.size(), 2u);
    EXPECT_TRUE(world.fetcher.downloads[1].resume);
    EXPECT_EQ(world.fetcher.downloads[1].from, 192u);
    EXPECT_EQ(world.verifyLines(), std::vector<std::string>{});
}

TEST(StoreInstall, DownloadsOfOtherVersionsAreTidied) {
    StoreWorld world;
    const fs::path downloads = world.data / "downloads";
    // The first two names begin with "moor-" and go; the other three stay. The hyphen decides:
    // matching on "moor" alone would also delete the download of a game called moorland.
    for (const char* name : {"moor-0.9.0.zip.part", "moor-extra-1.0.zip.part", "moorland-1.0.zip.part",
                             "fen-1.0.zip.part", "moor.zip.part"})
        writeFile(downloads / name, "old bytes");
    world.installVersion("1.0.0");
    EXPECT_EQ(entriesOf(downloads), (std::set<std::string>{"moorland-1.0.zip.part", "fen-1.0.zip.part", "moor.zip.part"}));
}

// Each cancel point of an update leaves the installed game as it was and no work folder; a
// download begun stays for the next install.
TEST(StoreInstall, CancelPoints) {
    struct Case {
        const char* name;
        std::function<bool(const Report&)> stopAt;
        bool partKept;
    };
    // The part is missing only when the stop comes before downloading. Even a stop during hashing
    // keeps it, so the download may be deleted only once no cancel can happen any more. The last
    // two cases share a phase: "installing" matches its first report, and "hashing" waits for one
    // with bytes done.
    const std::vector<Case> cases = {
        {"checking", [](const Report& r) { return r.phase == Phase::Checking; }, false},
        {"downloading", [](const Report& r) { return r.phase == Phase::Downloading; }, true},
        {"verifying", [](const Report& r) { return r.phase == Phase::Verifying; }, true},
        {"unpacking", [](const Report& r) { return r.phase == Phase::Unpacking; }, true},
        {"installing", [](const Report& r) { return r.phase == Phase::Installing; }, true},
        {"hashing", [](const Report& r) { return r.phase == Phase::Installing && r.done > 0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld world;
        world.installVersion("1.0.0");
        ProgressLog log;
        log.stopAt = c.stopAt;
        EXPECT_EQ(world.store.install(world.entry(), world.publish("2.0.0"), log.function()).error(), "cancelled");
        EXPECT_TRUE(c.stopAt(log.reports.back()));  // nothing reported after the stop
        // Exactly one match means the first report that asked for a stop was obeyed, not a later
        // one.
        EXPECT_EQ(std::count_if(log.reports.begin(), log.reports.end(), c.stopAt), 1);
        EXPECT_EQ(entriesOf(world.games), std::set<std::string>{"moor"});
        EXPECT_EQ(fileTree(world.gameFolder()), installedTree("1.0.0"));
        EXPECT_EQ(world.store.installedReceipt("moor")->version, "1.0.0");
        EXPECT_EQ(fs::exists(world.part("2.0.0")), c.partKept);
    }
}

// Failures once unpacking has begun: the staging folder goes, the installed version and the
// download stay.
TEST(StoreInstall, FailuresAfterUnpackingBegan) {
    struct Case {
        const char* name;
        std::function<std::string()> zip;
        std::string message;  // "<unzip>": the unpacker's message after "couldn't unpack it: "
    };
    // Each archive arrives intact and passes its checksum, so the fault shows up only in unpacking
    // or after it. Names are judged after the top folder is lifted, which is why the messages say
    // what?.txt without moor/. Program names are matched with their case, and in the last case the
    // archive has a folder where the marker file must be written.
    const std::vector<Case> cases = {
        {"not a zip", [] { return std::string(300, 'z'); }, "<unzip>"},
        {"a name that leaves the folder", [] { return zipBytes({{"../evil", "x"}, {"bin/moor", "x"}}); }, "<unzip>"},
        {"no program", [] { return zipBytes({{"moor/readme.txt", "r"}}); },
         "the download doesn't have the game's program in it (bin/moor)"},
        {"program is a folder", [] { return zipBytes({{"moor/bin/moor/", ""}, {"moor/readme.txt", "r"}}); },
         "the download doesn't have the game's program in it (bin/moor)"},
        {"program in another case", [] { return zipBytes({{"moor/bin/Moor", "x"}}); },
         "the download doesn't have the game's program in it (bin/moor)"},
        {"a name a receipt can't hold", [] { return zipBytes({{"moor/bin/moor", "x"}, {"moor/what?.txt", "x"}}); },
         "the download has a file whose name the launcher can't record (what?.txt)"},
        {"a name that isn't UTF-8", [] { return zipBytes({{"moor/bin/moor", "x"}, {"moor/caf\xe9.txt", "x"}}); },
         "the download has a file whose name the launcher can't record (caf?.txt)"},
        {"the marker's place is taken", [] { return zipBytes({{"moor/bin/moor", "x"}, {"moor/.bramwick-launcher/x", "x"}}); },
         "can't write in <staging>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld world;
        world.installVersion("1.0.0");
        // Publishing the raw bytes lets even something that isn't a zip be served under a manifest
        // made for it.
        const Manifest manifest = world.publishBytes(world.entry(), "2.0.0", c.zip());
        const std::string message = world.store.install(world.entry(), manifest, {}).error();

        std::string expected = c.message;
        if (expected == "<unzip>") {
            ScratchFolder elsewhere;
            // The expected text comes from running the same unpacker on the same bytes in a
            // throwaway folder, so the test doesn't fix its wording. This has to follow the
            // install, since it reads the part that the failed install left behind.
            expected = "couldn't unpack it: " + bw::platform::unzipTo(world.part("2.0.0"), elsewhere.path()).error();
        }
        const std::string staging = (world.games / "moor.staging").string();
        // The staging path is known only once the world exists, so the case holds a placeholder; 9
        // is the length of "<staging>".
        if (const auto at = expected.find("<staging>"); at != std::string::npos) expected.replace(at, 9, staging);
        EXPECT_EQ(message, expected);
        EXPECT_EQ(entriesOf(world.games), std::set<std::string>{"moor"});
        EXPECT_EQ(fileTree(world.gameFolder()), installedTree("1.0.0"));
        EXPECT_EQ(world.verifyLines(), std::vector<std::string>{});
        EXPECT_TRUE(fs::exists(world.part("2.0.0")));
    }
}

// The unpacker names the entry it stopped at; the name comes from the site, and a line feed or a
// stray byte in it must not reach the status line and the log as it is.
TEST(StoreInstall, AnArchivesNamesAreShownPrintably) {
    // All three names begin with "../", so the unpacker stops at them and puts them in its
    // message. The first would start a line of its own that looks like a log entry, the second
    // holds a terminal control sequence, and the third ends in a byte that isn't valid UTF-8 by
    // itself.
    const std::vector<std::pair<const char*, std::string>> names = {
        {"line feed", "../x\n2024-01-01 00:00:00  [!] forged"},
        {"escape", "../x\x1b[2J"},
        {"not UTF-8", "../caf\xe9"},
    };
    for (const auto& [what, name] : names) {
        SCOPED_TRACE(what);
        StoreWorld world;
        const Manifest manifest = world.publishBytes(world.entry(), "1.0.0", zipBytes({{name, "x"}, {"bin/moor", "x"}}));
        const std::string message = world.store.install(world.entry(), manifest, {}).error();
        EXPECT_TRUE(message.starts_with("couldn't unpack it: ")) << message;
        EXPECT_TRUE(bw::platform::isValidUtf8(message)) << message;
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
        // counted as control characters, although they are proper parts of UTF-8 text.
        EXPECT_EQ(std::count_if(message.begin(), message.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }), 0)
            << message;
        EXPECT_EQ(entriesOf(world.games), std::set<std::string>{});
    }
}

TEST(StoreInstall, ARunningGameIsNotReplaced) {
    StoreWorld world;
    world.installVersion("1.0.0");
    RunningGame game(world.gameFolder() / "bin/moor", world.gameFolder());
    // The swap is the step that fails here, after the new version has been downloaded and
    // unpacked. The old version must come through whole, with its receipt, and the staging folder
    // must be gone.
    EXPECT_EQ(world.store.install(world.entry(), world.publish("2.0.0"), {}).error(),
              "couldn't replace the old files (is the game still running?)");
    EXPECT_EQ(entriesOf(world.games), std::set<std::string>{"moor"});
    EXPECT_EQ(world.verifyLines(), std::vector<std::string>{});
    EXPECT_EQ(world.store.installedReceipt("moor")->version, "1.0.0");

    // Nothing but the running game stood in the way: once it has stopped, the same install goes
    // through.
    game.stop();
    ASSERT_EQ(world.store.install(world.entry(), world.publish("2.0.0"), {}).error(), "");
    EXPECT_EQ(world.store.installedReceipt("moor")->version, "2.0.0");
}

TEST(StoreInstall, LeftoverWorkFoldersOfAnEarlierTryAreReplaced) {
    StoreWorld world;
    world.installVersion("1.0.0");
    // None of the three has a marker, yet they may be deleted: the names are the launcher's own
    // work names, unlike the game's folder, which is left alone without its marker. The junk file
    // would show up in the final tree if an old staging folder were reused instead of emptied.
    for (const char* work : {"moor.staging", "moor.inner", "moor.old"}) writeFile(world.games / work / "junk", "j");
    ASSERT_EQ(world.store.install(world.entry(), world.publish("2.0.0"), {}).error(), "");
    EXPECT_EQ(entriesOf(world.games), std::set<std::string>{"moor"});
    EXPECT_EQ(fileTree(world.gameFolder()), installedTree("2.0.0"));
}

}  // namespace
