// A world for store tests: a scratch data folder and games root, a fake site, a store over them
// with a free-space figure the test sets, games published on the site as zips, and a log of the
// progress reports with an optional point at which to answer stop.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/launcher/fake_fetcher.hpp"
#include "launcher/file_scan.hpp"
#include "launcher/rules.hpp"
#include "launcher/store.hpp"
#include "tests/platform/file_tree.hpp"
#include "platform/process.hpp"
#include "tests/platform/scratch_folder.hpp"
#include "platform/sha256/sha256.hpp"
#include "tests/support/zip_writer.hpp"

namespace bw::test {

namespace fs = std::filesystem;
using launcher::GameEntry;
using launcher::Manifest;
using launcher::Phase;

inline constexpr char kSite[] = "https://site.test/games/";

// The files of one version of a game, all under one top folder (empty: at the top). Versions
// differ in content, in size and in one file name, so a folder of one never passes for the other.
inline std::vector<ZipEntry> gameFiles(const std::string& version, const std::string& top = "moor/") {
    return {{top + "bin/moor", "#!/bin/sh\nexec sleep 30\n", ZipMethod::Deflated},
            {top + "data/common.txt", "the same in every version"},
            {top + "data/v" + version + ".txt", "only in " + version},
            {top + "readme.txt", "Moor, version " + version + "\n", ZipMethod::Deflated}};
}

struct Report {
    Phase phase;
    std::uint64_t done;
    std::uint64_t total;
    bool operator==(const Report&) const = default;
};

class ProgressLog {
public:
    std::vector<Report> reports;
    std::function<bool(const Report&)> stopAt;  // answers true where the caller asks to stop

    launcher::StoreProgress function() {
        return [this](Phase phase, std::uint64_t done, std::uint64_t total) {
            reports.push_back({phase, done, total});
            return !(stopAt && stopAt(reports.back()));
        };
    }
    std::vector<Phase> phases() const {
        std::vector<Phase> seen;
        for (const Report& report : reports)
            if (seen.empty() || seen.back() != report.phase) seen.push_back(report.phase);
        return seen;
    }
};

class StoreWorld {
public:
    ScratchFolder scratch;
    fs::path data = scratch / "data";
    fs::path games = scratch / "games";
    FakeFetcher fetcher;
    launcher::Store store{data, games, &fetcher};
    std::uint64_t free = 0;  // what the store measures; 0 means "can't tell", which skips the checks

    StoreWorld() {
        store.setFreeSpaceProbe([this](const fs::path&) { return free; });
    }

    GameEntry entry(const std::string& id = "moor") const {
        GameEntry game;
        game.id = id;
        game.title = "BRAMWICK: Moor";
        game.manifest = std::string(kSite) + id + "/linux.json";
        game.exe = "bin/moor";
        return game;
    }

    // Puts these bytes on the site as the version's zip beside the entry's manifest; answers the
    // manifest that describes them.
    Manifest publishBytes(const GameEntry& game, const std::string& version, const std::string& bytes) {
        Manifest manifest;
        manifest.version = version;
        manifest.zip = game.id + "-" + version + ".zip";
        manifest.sha256 = platform::sha256Hex(bytes);
        manifest.size = bytes.size();
        fetcher.files[launcher::siblingUrl(game.manifest, manifest.zip)] = bytes;
        return manifest;
    }
    Manifest publish(const GameEntry& game, const std::string& version, const std::vector<ZipEntry>& entries) {
        return publishBytes(game, version, zipBytes(entries));
    }
    Manifest publish(const std::string& version) { return publish(entry(), version, gameFiles(version)); }

    // Publishes and installs a version of "moor"; the test fails when the install does.
    void installVersion(const std::string& version) {
        const bw::Status installed = store.install(entry(), publish(version), {});
        ASSERT_TRUE(installed.ok()) << installed.error();
    }

    fs::path gameFolder(const std::string& id = "moor") const { return games / id; }
    fs::path part(const std::string& version, const std::string& id = "moor") const {
        return store.downloadPath(id, version);
    }
    // The bytes the site serves for the manifest's zip.
    std::string& served(const Manifest& manifest, const std::string& id = "moor") {
        return fetcher.files.at(launcher::siblingUrl(entry(id).manifest, manifest.zip));
    }

    // The problem lines of the installed game, or "<error>" when verify fails.
    std::vector<std::string> verifyLines(const std::string& id = "moor") const {
        auto lines = store.verify(id, {});
        return lines ? *lines : std::vector<std::string>{"<" + lines.error() + ">"};
    }
};

// The files and folders of one version's install, as fileTree lists them (the marker included).
inline std::set<std::string> installedTree(const std::string& version) {
    return {".bramwick-launcher", "bin/", "bin/moor", "data/", "data/common.txt",
            "data/v" + version + ".txt", "readme.txt"};
}

// A game started from its folder the way the launcher starts it; killed when the test ends.
class RunningGame {
public:
    RunningGame(const fs::path& program, const fs::path& folder) {
        auto started = platform::startGame(program, folder);
        EXPECT_TRUE(started.ok()) << started.error();
        if (started) pid_ = *started;
    }
    ~RunningGame() { stop(); }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
};

// The names directly in `folder`.
inline std::set<std::string> entriesOf(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator walk(folder, ec), end; !ec && walk != end; walk.increment(ec))
        names.insert(walk->path().filename().string());
    return names;
}

}  // namespace bw::test
