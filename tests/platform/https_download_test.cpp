// Tests of the HTTPS client's downloads to disk against the local HTTPS test site: resuming,
// restarting, already-complete files, broken transfers, progress and cancelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/https_client.hpp"
#include "tests/platform/scratch_folder.hpp"
#include "tests/support/https_site_fixture.hpp"

namespace bw::platform {
namespace {

namespace fs = std::filesystem;
using Progress = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte 256 is
// 33536 + 1, cut to 1. A piece written at the wrong offset therefore shows up as a difference.
std::string resourceBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return bytes;
}

// Compares file contents without printing megabytes of bytes on a mismatch.
::testing::AssertionResult holds(const fs::path& file, const std::string& expected) {
    std::string actual = test::readFile(file);
    if (actual == expected) return ::testing::AssertionSuccess();
    // Given both ends, mismatch stops at the end of the shorter text. For a correct but cut-off
    // file, the reported difference is the file's own length.
    auto differ = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return ::testing::AssertionFailure() << file << " holds " << actual.size() << " bytes, expected "
                                         << expected.size() << "; first difference at "
                                         << (differ.first - actual.begin());
}

class HttpsDownload : public test::HttpsSiteTest {
protected:
    void SetUp() override {
        // The base class's SetUp has to run first, because the next line already uses `site`.
        HttpsSiteTest::SetUp();
        site->put("games/demo.zip", resource);
    }

    // Downloads games/demo.zip into `part`, recording every progress call.
    Status download(bool resume, Progress& progress) {
        return httpsDownload(site->url("games/demo.zip"), part,
                             [&](std::uint64_t done, std::uint64_t total) {
                                 // Returning true lets the transfer go on; the stopping test below
                                 // returns false instead.
                                 progress.emplace_back(done, total);
                                 return true;
                             },
                             resume);
    }

    const std::string resource = resourceBytes(300000);
    // Repeats the length of `resource` in the type that progress reports use, so a pair made from
    // it can be compared with them directly.
    const std::uint64_t size = 300000;
    test::ScratchFolder scratch;
    fs::path part = scratch / "demo-1.0.zip.part";
};

TEST_F(HttpsDownload, FreshDownloadWritesTheWholeResource) {
    // Without resume, old bytes in the target must neither survive nor lead to a range request,
    // hence the empty range checked at the end.
    test::writeFile(part, "stale bytes from an earlier try");
    Progress progress;
    Status result = download(false, progress);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(holds(part, resource));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(size, size));
    EXPECT_EQ(site->requests().at(0).range, "");
}

TEST_F(HttpsDownload, ResumeAsksForTheRestAndAppends) {
    test::writeFile(part, resource.substr(0, 4000));
    Progress progress;
    Status result = download(true, progress);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(holds(part, resource));
    ASSERT_EQ(site->requests().size(), 1u);
    // Offsets count from zero: the 4000 bytes on disk are 0 to 3999, so the first one missing is
    // 4000.
    EXPECT_EQ(site->requests()[0].range, "bytes=4000-");
    // Progress counts from the bytes already there towards the whole size.
    ASSERT_FALSE(progress.empty());
    // Strictly more than 4000, because the first report already includes newly received bytes.
    EXPECT_GT(progress.front().first, 4000u);
    EXPECT_EQ(progress.front().second, size);
    EXPECT_EQ(progress.back(), std::make_pair(size, size));
}

TEST_F(HttpsDownload, AServerThatIgnoresTheRangeRestartsTheFile) {
    site->ignoreRange("/games/demo.zip");
    // The filler differs from the resource, so the comparison fails if the full answer is appended
    // to it or leaves any of it in place.
    test::writeFile(part, std::string(4000, 'X'));
    Progress progress;
    Status result = download(true, progress);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(holds(part, resource));
    EXPECT_EQ(site->requests().at(0).range, "bytes=4000-");
    ASSERT_FALSE(progress.empty());
    EXPECT_LE(progress.front().first, 65536u);
}

// The file already holds bytes 0 to 299999, so the request starts just past the end and the server
// refuses the range. That counts as success, with no progress reported.
TEST_F(HttpsDownload, ACompleteFileAnsweredWith416IsLeftAlone) {
    test::writeFile(part, resource);
    Progress progress;
    Status result = download(true, progress);
    ASSERT_TRUE(result.ok()) << result.error();
    // The 416 answer's own body must not reach the file.
    EXPECT_TRUE(holds(part, resource));
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(site->requests().at(0).range, "bytes=300000-");
}

TEST_F(HttpsDownload, ACutConnectionBreaksOffAndTheNextTryResumes) {
    site->cutAfter("/games/demo.zip", 100000);
    Progress progress;
    EXPECT_EQ(download(false, progress).error(), "the download broke off");
    // What arrived before the cut stays on disk, and its length is where the next request begins.
    EXPECT_TRUE(holds(part, resource.substr(0, 100000)));

    site->clearFaults();
    Status result = download(true, progress);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(holds(part, resource));
    // The site has now seen two requests; the last one is the resumed one.
    EXPECT_EQ(site->requests().back().range, "bytes=100000-");
}

TEST_F(HttpsDownload, AnAnswerWithoutLengthAnnouncesNoTotal) {
    site->noContentLength("/games/demo.zip");
    Progress progress;
    Status result = download(false, progress);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(holds(part, resource));
    ASSERT_FALSE(progress.empty());
    // A total of 0 stands for an unknown size. The count of bytes done still rises to the full
    // size.
    for (const auto& [done, total] : progress) EXPECT_EQ(total, 0u);
    EXPECT_EQ(progress.back().first, size);
}

TEST_F(HttpsDownload, EmptyAnswers) {
    site->put("empty.zip", "");
    // Ignoring the range makes the resumed request get an ordinary 200 with no body, not a 416.
    site->ignoreRange("/empty.zip");
    auto fetchEmpty = [&](bool resume) {
        return httpsDownload(site->url("empty.zip"), part, nullptr, resume);
    };
    // No partial file: an empty target appears.
    Status fresh = fetchEmpty(false);
    ASSERT_TRUE(fresh.ok()) << fresh.error();
    EXPECT_TRUE(fs::is_regular_file(part));
    EXPECT_EQ(fs::file_size(part), 0u);
    // A partial file answered with an empty 200 stays as it was.
    test::writeFile(part, "partial");
    // Unlike the restart test above, where the 200 answer brings a body that replaces the partial
    // file, no bytes arrive here.
    Status resumed = fetchEmpty(true);
    ASSERT_TRUE(resumed.ok()) << resumed.error();
    EXPECT_EQ(test::readFile(part), "partial");
}

TEST_F(HttpsDownload, StoppingKeepsWhatWasWritten) {
    int calls = 0;
    Status result = httpsDownload(site->url("games/demo.zip"), part,
                                  [&](std::uint64_t, std::uint64_t) { return ++calls < 1; }, false);
    EXPECT_EQ(result.error(), "stopped");
    EXPECT_EQ(calls, 1);
    std::string kept = test::readFile(part);
    // The bytes reach the file before they are reported, so even a stop at the first report leaves
    // some of them, and they must be a correct beginning of the resource for a later resume.
    EXPECT_FALSE(kept.empty());
    EXPECT_TRUE(kept == resource.substr(0, kept.size()));
}

TEST_F(HttpsDownload, RefusalsAndFailuresTouchNoFile) {
    site->answerStatus("/games/demo.zip", 404);
    EXPECT_EQ(httpsDownload(site->url("games/demo.zip"), part, nullptr, false).error(), "the server said 404");
    EXPECT_FALSE(fs::exists(part));
    std::string plain = "http://127.0.0.1:" + std::to_string(site->port()) + "/games/demo.zip";
    EXPECT_EQ(httpsDownload(plain, part, nullptr, false).error(), "not an https address");
    EXPECT_FALSE(fs::exists(part));
    // Only the request answered with 404 is counted: the plain http address is turned down before
    // the site is asked.
    EXPECT_EQ(site->requests().size(), 1u);
}

TEST_F(HttpsDownload, ATargetThatCantBeOpenedStops) {
    fs::path nowhere = scratch / "no-such-folder" / "demo.zip.part";
    // The parent folder is never created here, so the target can't be opened. The error has the
    // same text as a stop by the callback, although no callback is passed.
    EXPECT_EQ(httpsDownload(site->url("games/demo.zip"), nowhere, nullptr, false).error(), "stopped");
}

}  // namespace
}  // namespace bw::platform
