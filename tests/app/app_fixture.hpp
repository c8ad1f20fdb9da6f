// What the launcher application's tests share: a temporary home with the launcher's data folder,
// an App on it without a window, a site that publishes games, and waiting for posted results.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/app.hpp"
#include "app/check.hpp"
#include "app/frame_loop.hpp"
#include "app/jobs.hpp"
#include "app/log.hpp"
#include "app/thread_start.hpp"
#include "launcher/receipt.hpp"
#include "platform/folders.hpp"
#include "platform/sha256/sha256.hpp"
#include "tests/support/https_site.hpp"
#include "tests/support/https_site_fixture.hpp"
#include "tests/support/wait_until.hpp"
#include "tests/support/zip_writer.hpp"

namespace bw::test {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh HOME (the data folder follows it) for each test, and the log pointed into it.
class TempHome {
public:
    TempHome() {
        root_ = fs::temp_directory_path() / ("bw-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        fs::remove_all(root_);
        fs::create_directories(root_);
        if (const char* home = std::getenv("HOME")) oldHome_ = home;
        ::setenv("HOME", root_.c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
        launcher::openLog(dataFolder() / "launcher.log");
    }
    ~TempHome() {
        launcher::openLog({});
        ::setenv("HOME", oldHome_.c_str(), 1);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const fs::path& root() const { return root_; }
    fs::path dataFolder() const { return platform::dataDir(); }
    std::string log() const { return readFile(dataFolder() / "launcher.log"); }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    fs::path root_;
    std::string oldHome_;
};

// An App as start-up leaves it, minus the window: data folder, settings, store.
inline void prepareApp(launcher::App& app, const fs::path& dataFolder) {
    app.dataFolder = dataFolder;
    app.store = std::make_unique<launcher::Store>(dataFolder, dataFolder / "games", &app.fetcher);
}

// Runs frames' worth of posted work until `done` holds; false when it never did.
inline bool drainUntil(launcher::App& app, const std::function<bool()>& done) {
    return waitUntil([&] {
        launcher::drainPosts(app);
        return done();
    });
}

// A game on the site: its zip (a program that exits 0) and its linux manifest.
struct PublishedGame {
    std::string id;
    std::string version;
    std::string zipBytes;
    std::string manifestUrl;
    std::string zipPath;  // on the site, e.g. "/games/demo/demo-1.0.zip"
};

inline PublishedGame publishGame(const HttpsSite& site, const std::string& id, const std::string& version,
                                 std::size_t padding = 0) {
    PublishedGame game{id, version, {}, {}, {}};
    game.zipBytes = zipBytes({{"Demo", "#!/bin/sh\nexit 0\n", ZipMethod::Stored, 0755},
                              {"data/readme.txt", "hello"},
                              {"data/padding.bin", std::string(padding, 'p')}});
    const std::string zipName = id + "-" + version + ".zip";
    game.zipPath = "/games/" + id + "/" + zipName;
    site.put(game.zipPath, game.zipBytes);
    site.put("games/" + id + "/latest-linux.json",
             R"({"version": ")" + version + R"(", "zip": ")" + zipName + R"(", "sha256": ")" +
                 platform::sha256Hex(game.zipBytes) + R"(", "size": )" + std::to_string(game.zipBytes.size()) +
                 R"(, "exe": "Demo"})");
    game.manifestUrl = site.url("games/" + id + "/latest-linux.json");
    return game;
}

// A library document with these games (id, title, manifest URL; an empty URL means none here),
// the last flag marking a game in development.
struct LibraryGame {
    std::string id;
    std::string title;
    std::string manifest;
    bool inDevelopment = false;
};

inline std::string libraryJson(const std::vector<LibraryGame>& games) {
    std::string text = R"({"schema": 1, "games": [)";
    for (std::size_t i = 0; i < games.size(); ++i) {
        const LibraryGame& g = games[i];
        if (i) text += ",";
        text += R"({"id": ")" + g.id + R"(", "title": ")" + g.title + R"(", "tagline": "t", "description": "d",)" +
                R"("length": "short", "cover": "cover.)" + g.id + R"(", "art": "art.)" + g.id + R"(",)" +
                R"("availability": ")" + (g.inDevelopment ? "in_development" : "free") + R"(",)" +
                R"("manifest": {"linux": ")" + g.manifest + R"("}, "exe": {"linux": "Demo"}, "saveFolder": {"linux": "s"},)" +
                R"("page": ""})";
    }
    return text + "]}";
}

// A receipt on disk for an installed game whose folder lies in the data folder's games folder.
inline launcher::Receipt writeInstalledReceipt(const fs::path& dataFolder, const std::string& id,
                                               const std::string& version = "1.0") {
    launcher::Receipt receipt;
    receipt.id = id;
    receipt.version = version;
    receipt.zipSha256 = std::string(64, 'a');
    receipt.exe = "Demo";
    receipt.dir = dataFolder / "games" / id;
    receipt.installedAt = "2024-05-01T09:30:00Z";
    receipt.files.push_back({"Demo", 3, std::string(64, 'b')});
    fs::create_directories(dataFolder / "receipts");
    EXPECT_TRUE(launcher::writeReceipt(dataFolder / "receipts" / (id + ".json"), receipt).ok());
    return receipt;
}

// An App in a temporary home whose site is the local HTTPS test site; whatever job or check a
// test started is stopped and joined after it.
class SiteAppTest : public HttpsSiteTest {
protected:
    void SetUp() override {
#ifndef BW_TEST_HOOKS
        GTEST_SKIP() << "needs a build with BW_TEST_HOOKS=ON to point the launcher at the test site";
#endif
        HttpsSiteTest::SetUp();
        ::setenv("BW_TEST_SITE_BASE", site->url("").c_str(), 1);
        prepareApp(app, home.dataFolder());
    }
    void TearDown() override {
        launcher::stopJob(app);
        launcher::stopCheck(app);
        launcher::setThreadStarter({});
        ::unsetenv("BW_TEST_SITE_BASE");
    }

    TempHome home;
    launcher::App app;
};

}  // namespace bw::test
