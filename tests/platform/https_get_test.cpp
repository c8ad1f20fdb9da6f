// Tests of the HTTPS client's requests and document fetches against the local HTTPS test site:
// address checks, answers it refuses, redirects, escaping, time-outs, concurrent use, and the log
// line that tells a failure in full.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/https_client.hpp"
#include "tests/support/https_site_fixture.hpp"
#include "tests/support/wait_until.hpp"

namespace bw::platform {
namespace {

class HttpsGet : public test::HttpsSiteTest {};

// A port on 127.0.0.1 that nothing listens on.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

TEST_F(HttpsGet, FetchesADocumentAsTheLauncher) {
    site->put("launcher/library.json", R"({"schema":1})");
    Result<std::string> body = httpsGet(site->url("launcher/library.json"));
    ASSERT_TRUE(body.ok()) << body.error();
    EXPECT_EQ(*body, R"({"schema":1})");
    auto seen = site->requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].userAgent, "Bramwick");
    EXPECT_EQ(seen[0].range, "");
}

TEST_F(HttpsGet, DocumentCapStopsAtOneMebibyte) {
    struct Case {
        std::size_t size;
        bool whole;
    };
    for (Case c : {Case{0, true}, Case{1048575, true}, Case{1048576, false}, Case{3000000, false}}) {
        SCOPED_TRACE(c.size);
        std::string document(c.size, 'd');
        site->put("doc.json", document);
        Result<std::string> body = httpsGet(site->url("doc.json"));
        if (c.whole) {
            ASSERT_TRUE(body.ok()) << body.error();
            EXPECT_EQ(*body, document);
        } else {
            EXPECT_EQ(body.error(), "stopped");
        }
    }
}

TEST_F(HttpsGet, AddressesThatArentHttpsAreRefusedWithoutARequest) {
    const std::string hostAndPort = "127.0.0.1:" + std::to_string(site->port());
    const std::vector<std::string> refused = {
        "http://" + hostAndPort + "/a.json",
        "HTTPS://" + hostAndPort + "/a.json",
        "ftp://" + hostAndPort + "/a.json",
        " https://" + hostAndPort + "/a.json",
        "https://",
        "https://:443/a.json",
        "https://[::1/a.json",
        "https://" + hostAndPort + "99999/a.json",
        "",
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        EXPECT_EQ(httpsGet(url).error(), "not an https address");
        EXPECT_EQ(httpsRequest(url, [](const char*, std::uint64_t, std::uint64_t) { return true; }, 0),
                  "not an https address");
    }
    EXPECT_EQ(site->connections(), 0);
}

TEST_F(HttpsGet, AnswersItDoesntTakeNameTheStatus) {
    site->put("there.json", "{}");
    site->answerStatus("/gone.json", 404);
    site->answerStatus("/broken.json", 500);
    site->partialWithoutRange("/there.json");
    site->answerStatus("/unasked-range.json", 416);
    struct Case {
        const char* path;
        const char* message;
    };
    for (Case c : {Case{"missing.json", "the server said 404"}, Case{"gone.json", "the server said 404"},
                   Case{"broken.json", "the server said 500"}, Case{"there.json", "the server said 206"},
                   Case{"unasked-range.json", "the server said 416"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(httpsGet(site->url(c.path)).error(), c.message);
    }
}

TEST_F(HttpsGet, AClosedPortCantBeReached) {
    std::string url = "https://127.0.0.1:" + std::to_string(closedPort()) + "/a.json";
    EXPECT_EQ(httpsGet(url).error(), "can't reach the server");
}

TEST_F(HttpsGet, RedirectsAreFollowedOnlyToHttps) {
    site->put("new/library.json", "moved here");
    site->redirect("/old/library.json", site->url("new/library.json"));
    Result<std::string> body = httpsGet(site->url("old/library.json"));
    ASSERT_TRUE(body.ok()) << body.error();
    EXPECT_EQ(*body, "moved here");

    site->clearLog();
    std::string plain = "http://127.0.0.1:" + std::to_string(site->port()) + "/new/library.json";
    site->redirect("/downgrade.json", plain);
    EXPECT_EQ(httpsGet(site->url("downgrade.json")).error(), "the server said 302");
    // The http address was never asked for: one connection, the redirect's own.
    EXPECT_EQ(site->connections(), 1);

    site->redirect("/loop.json", site->url("loop.json"));
    EXPECT_EQ(httpsGet(site->url("loop.json")).error(), "the server said 302");
}

TEST_F(HttpsGet, UnsafeBytesInThePathAreEscaped) {
    site->put("dir/my game.zip", "blank");
    site->put("dir/caf\xc3\xa9 #2.zip", "accent and hash");
    Result<std::string> blank = httpsGet(site->url("dir/my game.zip"));
    ASSERT_TRUE(blank.ok()) << blank.error();
    EXPECT_EQ(*blank, "blank");
    Result<std::string> accent = httpsGet(site->url("dir/caf\xc3\xa9 #2.zip"));
    ASSERT_TRUE(accent.ok()) << accent.error();
    EXPECT_EQ(*accent, "accent and hash");
    auto seen = site->requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/dir/my%20game.zip");
    EXPECT_EQ(seen[1].path, "/dir/caf%C3%A9%20%232.zip");
}

TEST(HttpsEscape, OnlyThePathAndQueryAreEscaped) {
    struct Case {
        const char* url;
        const char* escaped;
    };
    for (Case c : {Case{"https://h/a b", "https://h/a%20b"},
                   Case{"https://h/already%20escaped", "https://h/already%20escaped"},
                   Case{"https://h:8443/q?x=a b&y={1}", "https://h:8443/q?x=a%20b&y=%7B1%7D"},
                   Case{"https://h/tab\there\x7f", "https://h/tab%09here%7F"},
                   Case{"https://host name/a", "https://host name/a"}, Case{"https://h", "https://h"}}) {
        EXPECT_EQ(escapeUrl(c.url), c.escaped) << c.url;
    }
}

TEST_F(HttpsGet, AStopEndsARequestThatIsStillWaiting) {
    // The launcher's own time-outs (60 s to connect, 30 s of silence) stay in force: only the stop
    // can end this in time.
    site->silent("/silent.json");
    std::atomic<bool> stop = false;
    std::thread stopper([&] {
        // The request is under way once the site has read it; a time-out would answer otherwise.
        EXPECT_TRUE(test::waitUntil([&] { return !site->requests().empty(); }));
        stop = true;
    });
    const ChunkFunction ignore = [](const char*, std::uint64_t, std::uint64_t) { return true; };
    EXPECT_EQ(httpsRequest(site->url("silent.json"), ignore, 0, nullptr, [&] { return !stop; }), "stopped");
    stopper.join();
}

TEST_F(HttpsGet, TwoThreadsFetchAtOnce) {
    std::string first(400000, '1');
    std::string second(300000, '2');
    site->put("first.bin", first);
    site->put("second.bin", second);
    site->drip("/first.bin", 65536, 20);
    site->drip("/second.bin", 65536, 20);
    Result<std::string> a = fail("not run");
    Result<std::string> b = fail("not run");
    std::thread other([&] { b = httpsGet(site->url("second.bin")); });
    a = httpsGet(site->url("first.bin"));
    other.join();
    ASSERT_TRUE(a.ok()) << a.error();
    ASSERT_TRUE(b.ok()) << b.error();
    EXPECT_EQ(*a, first);
    EXPECT_EQ(*b, second);
}

// A proxy that turns every tunnel away: it reads one CONNECT request and answers 403.
class RefusingProxy {
public:
    RefusingProxy() {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serveOne(); });
    }
    ~RefusingProxy() {
        thread_.join();
        close(listener_);
    }
    int port() const { return port_; }

private:
    void serveOne() {
        pollfd wait{listener_, POLLIN, 0};
        if (poll(&wait, 1, test::kPatienceMs) <= 0) return;
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        std::string request;
        char buffer[512];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = read(client, buffer, sizeof buffer);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const std::string answer = "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n";
        [[maybe_unused]] const ssize_t sent = write(client, answer.data(), answer.size());
        close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Gathers the client's failure lines for one test.
class HttpsFailureLog : public HttpsGet {
protected:
    void SetUp() override {
        HttpsGet::SetUp();
        setHttpsFailureLog([this](std::string_view line) {
            std::lock_guard guard(lock_);
            lines_.emplace_back(line);
        });
    }
    void TearDown() override {
        setHttpsFailureLog({});
        resetClient();
    }
    static void resetClient() {
        setHttpsTimeouts({});
        setExtraCaFile(test::HttpsSite::certificate());
        ::unsetenv("https_proxy");
    }
    std::vector<std::string> takeLines() {
        std::lock_guard guard(lock_);
        return std::exchange(lines_, {});
    }

private:
    std::mutex lock_;
    std::vector<std::string> lines_;
};

TEST_F(HttpsFailureLog, TheLineNamesTheAddressAndWhatLibcurlSaw) {
    site->put("slow.json", std::string(100000, 's'));
    site->silent("/silent.json");
    site->stallAfter("/slow.json", 1000);
    site->answerStatus("/gone.json", 404);
    site->redirect("/downgrade.json", "http://127.0.0.1:" + std::to_string(site->port()) + "/x.json");
    std::unique_ptr<RefusingProxy> proxy;
    struct Case {
        const char* name;
        std::string url;
        std::function<void()> prepare;
        const char* message;  // what the caller gets, unchanged
        std::string detail;   // found inside the line's "( )"; empty: the line has none
    } cases[] = {
        {"closed port", "https://127.0.0.1:" + std::to_string(closedPort()) + "/library.json", {},
         "can't reach the server", "Failed to connect to 127.0.0.1 port"},
        {"unknown name", "https://bramwick-launcher.invalid/library.json", {}, "can't reach the server",
         "Could not resolve host: bramwick-launcher.invalid"},
        {"untrusted certificate", site->url("gone.json"), [] { setExtraCaFile({}); }, "can't reach the server",
         "certificate"},
        // Both end by the one-second stall limit set here, not by the launcher's 30-second one
        // (libcurl averages the speed over five seconds, so a stall after data ends a few seconds
        // later); libcurl's account names the limit.
        {"silent server", site->url("silent.json"), [] { setHttpsTimeouts({std::chrono::seconds(60), std::chrono::seconds(1)}); },
         "can't reach the server", "too slow. Less than 1 bytes/sec transferred the last 1 seconds"},
        {"stall mid-body", site->url("slow.json"), [] { setHttpsTimeouts({std::chrono::seconds(60), std::chrono::seconds(1)}); },
         "the download broke off", "too slow. Less than 1 bytes/sec transferred the last 1 seconds"},
        {"proxy refuses the tunnel", "https://bramwick.test/library.json",
         [&] {
             proxy = std::make_unique<RefusingProxy>();
             ::setenv("https_proxy", ("http://127.0.0.1:" + std::to_string(proxy->port())).c_str(), 1);
         },
         "can't reach the server", "403"},
        {"redirect to http", site->url("downgrade.json"), {}, "the server said 302", "http"},
        {"refused answer", site->url("gone.json"), {}, "the server said 404", ""},
        {"not https", "http://127.0.0.1/library.json", {}, "not an https address", ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetClient();
        if (c.prepare) c.prepare();
        EXPECT_EQ(httpsGet(c.url).error(), c.message);
        proxy.reset();
        const std::vector<std::string> lines = takeLines();
        ASSERT_EQ(lines.size(), 1u);
        const std::string start = "couldn't get " + c.url + ": " + c.message;
        EXPECT_TRUE(lines[0].starts_with(start)) << lines[0];
        if (c.detail.empty()) {
            EXPECT_EQ(lines[0], start);
        } else {
            EXPECT_TRUE(lines[0].ends_with(")")) << lines[0];
            EXPECT_NE(lines[0].find(c.detail, start.size()), std::string::npos) << lines[0];
        }
    }
}

TEST_F(HttpsFailureLog, SuccessAndTheCallersOwnStopTellNothing) {
    site->put("doc.json", std::string(200000, 'd'));
    EXPECT_TRUE(httpsGet(site->url("doc.json")).ok());
    EXPECT_EQ(httpsGet(site->url("missing.json")).error(), "the server said 404");  // the one failure
    const ChunkFunction stopAtOnce = [](const char*, std::uint64_t, std::uint64_t) { return false; };
    EXPECT_EQ(httpsRequest(site->url("doc.json"), stopAtOnce, 0), "stopped");
    const ChunkFunction keep = [](const char*, std::uint64_t, std::uint64_t) { return true; };
    site->silent("/silent.json");
    EXPECT_EQ(httpsRequest(site->url("silent.json"), keep, 0, nullptr, [] { return false; }), "stopped");
    const std::vector<std::string> lines = takeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "couldn't get " + site->url("missing.json") + ": the server said 404");
}

TEST_F(HttpsFailureLog, TheLineKeepsNoPasswordAndNoLineBreak) {
    const std::string port = std::to_string(closedPort());
    const ChunkFunction keep = [](const char*, std::uint64_t, std::uint64_t) { return true; };
    httpsRequest("https://player:s3cret@127.0.0.1:" + port + "/a b\nc.json", keep, 0);
    EXPECT_FALSE(httpsGet("https://evil\r\n2024-01-01 00:00:00  forged/x.json").ok());
    EXPECT_FALSE(httpsDownload("http://pass@\x1b[2Jhost/x.zip", "never-written.zip", {}, false).ok());
    // A password holding '/', '?' or '#' unescaped leaves an address libcurl can't read: its
    // authority no longer ends at the first of them.
    for (const char* url : {"https://player:s3cret/x@127.0.0.1/a.json", "https://player:s3cret?x@127.0.0.1/a.json",
                            "https://player:s3cret#x@127.0.0.1/a.json"})
        EXPECT_EQ(httpsGet(url).error(), "not an https address") << url;
    const std::vector<std::string> lines = takeLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(lines[0].starts_with("couldn't get https://127.0.0.1:" + port + "/a%20b%0Ac.json: ")) << lines[0];
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
        for (const char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
    }
    EXPECT_FALSE(std::filesystem::exists("never-written.zip"));
}

}  // namespace
}  // namespace bw::platform
