// A real local HTTPS site for tests: serves the files of a folder on 127.0.0.1 over TLS with byte
// ranges, scripted faults and a log of the requests it saw.
//
//   bw::test::HttpsSite site;                       // free port on 127.0.0.1, empty folder
//   site.put("games/demo.zip", bytes);              // a file to serve (parents made)
//   std::string url = site.url("games/demo.zip");   // "https://127.0.0.1:<port>/games/demo.zip"
//   site.cutAfter("/games/demo.zip", 4000);         // faults are keyed by the decoded request path
//   ... bw::platform::httpsDownload(url, ...) ...
//   site.requests()[0].range == "bytes=4000-";      // what the client sent
//
// Starting a site makes the launcher's HTTPS client trust its certificate (setExtraCaFile); the
// certificate (subjectAltName IP:127.0.0.1) is made once per process with openssl and is also a CA
// file for `curl --cacert`. Several sites may run at once. The server is tests/support/https_site.py
// (python3); it stops with the object, and also when the test process dies. Without a fault a path
// is served normally: 200, or 206 to "Range: bytes=N-" (416 when N is at or past the end), 404 for
// a missing file; every answer closes its connection.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bw::test {

// One request as the site saw it; `path` is raw (still percent-encoded), headers empty when absent.
struct SeenRequest {
    std::string method;
    std::string path;
    std::string range;
    std::string userAgent;
};

class HttpsSite {
public:
    // Serves `root`, or a fresh temporary folder (deleted with the site) when none is given.
    // Throws std::runtime_error when the server can't be started.
    explicit HttpsSite(std::filesystem::path root = {});
    ~HttpsSite();
    HttpsSite(const HttpsSite&) = delete;
    HttpsSite& operator=(const HttpsSite&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::uint16_t port() const { return port_; }
    // "https://127.0.0.1:<port>" + '/' + path (a leading '/' of path is not doubled).
    std::string url(std::string_view path) const;
    // The site's certificate, which is its own CA.
    static std::filesystem::path certificate();

    // Writes a file under the root, making its folders; answers its path.
    std::filesystem::path put(std::string_view path, std::string_view bytes) const;

    // Scripted faults for one request path ("/dir/name", decoded); each replaces that path's fault.
    void ignoreRange(std::string_view path);                      // 200 with the whole file, always
    void answerStatus(std::string_view path, int status);         // that status, short text body
    void partialWithoutRange(std::string_view path);              // 206 with the whole file, always
    void noContentLength(std::string_view path);                  // body ends with the connection
    void cutAfter(std::string_view path, std::uint64_t bytes);    // full length announced, then cut
    void stallAfter(std::string_view path, std::uint64_t bytes);  // headers + bytes, then silence
    void silent(std::string_view path);                           // never answers
    void drip(std::string_view path, std::uint64_t bytes, int millis);  // slow body
    void redirect(std::string_view path, std::string_view location);    // 302 to location
    void clearFaults();

    // Every request so far, in order, and the number of connections accepted (TLS or not).
    std::vector<SeenRequest> requests() const;
    int connections() const;
    void clearLog() const;

private:
    void stop();
    void setFault(std::string_view path, const std::vector<std::string>& fault);

    std::filesystem::path workDir_;  // faults and log files; the root too when none was given
    std::filesystem::path root_;
    std::vector<std::pair<std::string, std::string>> faults_;  // path, fault line
    pid_t pid_ = -1;
    int stdinFd_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace bw::test
