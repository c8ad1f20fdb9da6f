// One install end to end through the real HTTPS fetcher against the local HTTPS test site: the
// manifest fetched, a partial download resumed with a byte range, the game installed and checked.
#include "launcher/https_fetcher.hpp"
#include "tests/launcher/store_fixture.hpp"
#include "tests/support/https_site.hpp"

using namespace bw::launcher;
using namespace bw::test;

namespace {

TEST(StoreHttps, InstallsThroughTheHttpsFetcher) {
    HttpsSite site;
    const std::string zip = zipBytes(gameFiles("1.0.0"));
    site.put("games/moor/moor-1.0.0.zip", zip);
    site.put("games/moor/linux.json", R"({"version":"1.0.0","zip":"moor-1.0.0.zip","exe":"bin/moor","sha256":")" +
                                          bw::platform::sha256Hex(zip) + R"(","size":)" + std::to_string(zip.size()) +
                                          "}");
    ScratchFolder scratch;
    HttpsFetcher fetcher;
    Store store(scratch / "data", scratch / "games", &fetcher);
    GameEntry game;
    game.id = "moor";
    game.manifest = site.url("games/moor/linux.json");

    const bw::Result<Manifest> manifest = store.fetchManifest(game);
    ASSERT_TRUE(manifest.ok()) << manifest.error();
    writeFile(store.downloadPath("moor", "1.0.0"), zip.substr(0, 200));  // an earlier, broken-off try

    ProgressLog log;
    ASSERT_EQ(store.install(game, *manifest, log.function()).error(), "");
    EXPECT_EQ(fileTree(scratch / "games" / "moor"), installedTree("1.0.0"));
    EXPECT_EQ(store.verify("moor", {}).value(), std::vector<std::string>{});

    const std::vector<SeenRequest> requests = site.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].path, "/games/moor/moor-1.0.0.zip");
    EXPECT_EQ(requests[1].range, "bytes=200-");
    const auto lastDownload = std::find_if(log.reports.rbegin(), log.reports.rend(),
                                           [](const Report& r) { return r.phase == Phase::Downloading; });
    ASSERT_NE(lastDownload, log.reports.rend());
    EXPECT_EQ(*lastDownload, (Report{Phase::Downloading, zip.size(), zip.size()}));
}

}  // namespace
