// The local HTTPS test site: starts tests/support/https_site.py with a certificate made at test time,
// writes its fault table and reads its request log.
#include "tests/support/https_site.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "platform/https_client.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/wait_until.hpp"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// A Python server is run as a child process and steered through files in a temporary work folder.
// The constructor makes the certificate and both files, starts the server and waits for the port
// it prints; after that, url gives addresses that tests can fetch. Fault setters rewrite a table
// with one line per path, and requests and connections parse the log afresh on each call. Stopping
// ends the child before its work folder is removed.
fs::path makeTempFolder(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a mutable buffer, and the
    // string returned afterwards is the real folder.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("can't make a temporary folder");
    return pattern;
}

// One key and self-signed certificate per test process, removed when it ends.
struct Certificate {
    // Members are initialised in the order they are declared, so the folder must stay first: both
    // paths below are built from it.
    fs::path folder = makeTempFolder("bw-https-cert-");
    fs::path cert = folder / "cert.pem";
    fs::path key = folder / "key.pem";

    Certificate() {
        int status = runProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                 "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key.string(),
                                 "-out", cert.string(), "-days", "7", "-subj", "/CN=127.0.0.1",
                                 "-addext", "subjectAltName=IP:127.0.0.1"});
        if (status != 0) throw std::runtime_error("openssl couldn't make the test certificate");
    }
    ~Certificate() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

const Certificate& certificateFiles() {
    // Made on the first call and shared by later ones. If the constructor throws, the static stays
    // unmade and the next call tries again.
    static const Certificate files;
    return files;
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Writes are buffered, so a full disk may not show until the flush.
    if (!out.flush()) throw std::runtime_error("can't write " + path.string());
}

// Reads the server's "port N" line; the server prints it once it listens.
std::uint16_t readPort(int fd) {
    std::string line;
    // A pipe may deliver the line in pieces, so they are collected until the newline arrives. The
    // time limit applies to each wait, not to the whole line.
    while (line.find('\n') == std::string::npos) {
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, kPatienceMs) <= 0) throw std::runtime_error("the HTTPS test site didn't start");
        char buffer[64];
        ssize_t got = read(fd, buffer, sizeof buffer);
        // Zero bytes means that the other end closed, as when the server exits before it prints
        // its port.
        if (got <= 0) throw std::runtime_error("the HTTPS test site ended at start");
        line.append(buffer, static_cast<std::size_t>(got));
    }
    unsigned port = 0;
    if (std::sscanf(line.c_str(), "port %u", &port) != 1 || port == 0 || port > 65535) {
        throw std::runtime_error("the HTTPS test site said " + line);
    }
    return static_cast<std::uint16_t>(port);
}

std::string withSlash(std::string_view path) {
    std::string slashed(path.starts_with('/') ? "" : "/");
    slashed += path;
    return slashed;
}

}  // namespace

HttpsSite::HttpsSite(fs::path root) : workDir_(makeTempFolder("bw-https-site-")), root_(std::move(root)) {
    const Certificate& cert = certificateFiles();
    // Without a root from the caller, the site serves a folder inside its own work folder, which
    // goes away with it.
    if (root_.empty()) {
        root_ = workDir_ / "root";
        fs::create_directories(root_);
    }
    writeFile(workDir_ / "faults.tsv", "");
    writeFile(workDir_ / "log.tsv", "");
    // A proxy from the developer's environment must not stand between the tests and 127.0.0.1.
    setenv("no_proxy", "127.0.0.1", 0);

    int toServer[2];
    int fromServer[2];
    // Close-on-exec keeps these ends out of other programs started by the tests. A stray copy of
    // the write end would hold the server's input open after this process is gone.
    if (pipe2(toServer, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the HTTPS test site");
    if (pipe2(fromServer, O_CLOEXEC) != 0) {
        close(toServer[0]);
        close(toServer[1]);
        throw std::runtime_error("no pipe for the HTTPS test site");
    }
    const fs::path script = fs::path(BW_SOURCE_DIR) / "tests/support/https_site.py";
    pid_ = startProgram({"python3", script.string(), "--root", root_.string(), "--cert", cert.cert.string(),
                         "--key", cert.key.string(), "--faults", (workDir_ / "faults.tsv").string(),
                         "--log", (workDir_ / "log.tsv").string()},
                        toServer[0], fromServer[1], true);
    // The child has its own copies by now. If this process kept the write end of the output pipe,
    // readPort would never see the end of the stream when the server dies.
    close(toServer[0]);
    close(fromServer[1]);
    // The server ends when this end closes, so it can't outlive a crashed test.
    stdinFd_ = toServer[1];
    // A destructor doesn't run for an object whose constructor throws, so the child, the pipe and
    // the work folder are released here by calling stop.
    try {
        if (pid_ < 0) throw std::runtime_error("python3 didn't start");
        port_ = readPort(fromServer[0]);
    } catch (...) {
        close(fromServer[0]);
        stop();
        throw;
    }
    close(fromServer[0]);
    platform::setExtraCaFile(cert.cert);
}

HttpsSite::~HttpsSite() { stop(); }

// The child is ended and waited for before the folder with its files is removed. Resetting both
// members to -1 lets a second call skip what is already released.
void HttpsSite::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitProgram(pid_);
        pid_ = -1;
    }
    if (stdinFd_ >= 0) {
        close(stdinFd_);
        stdinFd_ = -1;
    }
    std::error_code ignored;
    fs::remove_all(workDir_, ignored);
}

std::string HttpsSite::url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + withSlash(path);
}

fs::path HttpsSite::certificate() { return certificateFiles().cert; }

fs::path HttpsSite::put(std::string_view path, std::string_view bytes) const {
    // The leading slash has to go: joining root_ with the absolute path "/a" would give "/a" and
    // drop the root.
    fs::path file = root_ / fs::path(std::string(path)).relative_path();
    fs::create_directories(file.parent_path());
    writeFile(file, bytes);
    return file;
}

// Stores one tab-separated line per path, so cutAfter("a", 100) gives "/a", "cut" and "100". An
// older fault for the same path is erased first, so faults replace each other and don't add up.
void HttpsSite::setFault(std::string_view path, const std::vector<std::string>& fault) {
    // The key gets its leading slash before the lookup, so "a" and "/a" name the same entry.
    std::string key = withSlash(path);
    std::string line = key;
    for (const std::string& part : fault) line += "\t" + part;
    std::erase_if(faults_, [&](const auto& entry) { return entry.first == key; });
    faults_.emplace_back(key, line);
    std::string table;
    for (const auto& entry : faults_) table += entry.second + "\n";
    // Replaced by rename, so the server never reads a half-written table.
    fs::path next = workDir_ / "faults.tsv.tmp";
    writeFile(next, table);
    fs::rename(next, workDir_ / "faults.tsv");
}

void HttpsSite::ignoreRange(std::string_view path) { setFault(path, {"ignore-range"}); }
void HttpsSite::answerStatus(std::string_view path, int status) {
    setFault(path, {"status", std::to_string(status)});
}
void HttpsSite::partialWithoutRange(std::string_view path) { setFault(path, {"partial-always"}); }
void HttpsSite::noContentLength(std::string_view path) { setFault(path, {"no-length"}); }
void HttpsSite::cutAfter(std::string_view path, std::uint64_t bytes) {
    setFault(path, {"cut", std::to_string(bytes)});
}
void HttpsSite::stallAfter(std::string_view path, std::uint64_t bytes) {
    setFault(path, {"stall", std::to_string(bytes)});
}
void HttpsSite::silent(std::string_view path) { setFault(path, {"silent"}); }
void HttpsSite::drip(std::string_view path, std::uint64_t bytes, int millis) {
    setFault(path, {"drip", std::to_string(bytes), std::to_string(millis)});
}
void HttpsSite::redirect(std::string_view path, std::string_view location) {
    setFault(path, {"redirect", std::string(location)});
}

void HttpsSite::clearFaults() {
    faults_.clear();
    writeFile(workDir_ / "faults.tsv", "");
}

std::vector<SeenRequest> HttpsSite::requests() const {
    std::ifstream log(workDir_ / "log.tsv");
    std::vector<SeenRequest> seen;
    std::string line;
    while (std::getline(log, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t')) fields.push_back(field);
        if (fields.empty() || fields[0] != "REQ") continue;
        // Splitting with getline drops an empty last field, so a short line is padded to five
        // before the fields are indexed.
        fields.resize(5);
        seen.push_back({fields[1], fields[2], fields[3], fields[4]});
    }
    return seen;
}

// Counts the lines that are exactly "CONN", which requests skips; a connection that carries
// several requests would otherwise be hard to tell from several connections.
int HttpsSite::connections() const {
    std::ifstream log(workDir_ / "log.tsv");
    int count = 0;
    std::string line;
    while (std::getline(log, line)) count += line == "CONN";
    return count;
}

void HttpsSite::clearLog() const { writeFile(workDir_ / "log.tsv", ""); }

}  // namespace bw::test
