// HTTPS GET over libcurl: one streaming request, a capped in-memory document fetch and a resumable
// download to disk. Only https addresses are fetched, also across redirects; certificates are checked.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/result.hpp"

namespace bw::platform {

// Receives each piece of a response body with the announced total (0 when the server gave none);
// answers false to stop the transfer.
using ChunkFunction = std::function<bool(const char* bytes, std::uint64_t count, std::uint64_t total)>;

// Download progress: (bytes in the file so far, announced total); answers false to stop. May be empty.
using DownloadProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Sets libcurl up for the whole process and ignores SIGPIPE (a peer that closes mid-write must not
// kill the launcher). Call once from main before any thread starts; every request also makes sure
// libcurl is set up, so tests need not call it.
void httpsStartup();

// Asked about once a second while a request runs, also while it is still connecting; answers false
// to stop it ("stopped"), so a thread can be stopped without waiting for the time-outs. May be empty.
using KeepGoing = std::function<bool()>;

// One GET of `url`, streamed into `chunk`. A start offset above 0 asks for the bytes from there on.
// `restart`, when given, is set to whether the server sent the whole resource (200) rather than the
// asked-for tail (206) or nothing (416). Answers the empty text on success, else the message.
std::string httpsRequest(std::string_view url, const ChunkFunction& chunk, std::uint64_t startOffset,
                         bool* restart = nullptr, const KeepGoing& keepGoing = {});

// A small document (the library, a manifest), whole; a body of 1 MiB or more ends as "stopped".
Result<std::string> httpsGet(std::string_view url);

// Writes the resource to `target`. With `resume` set and a partial file there, asks only for the
// missing tail; a server that answers with the whole resource restarts the file from zero.
Status httpsDownload(std::string_view url, const std::filesystem::path& target,
                     const DownloadProgress& progress, bool resume);

// `url` with the bytes that may not stand in a URL's path or query (blanks, controls, '#', '"',
// '<', '>', '\', '^', '`', '{', '|', '}', bytes >= 0x80) written as %XX; the scheme and host are
// left alone, and so is an existing '%', so an already escaped address stays as it is.
std::string escapeUrl(std::string_view url);

// How long a request may wait. `connect` covers reaching the server and the TLS handshake; a
// transfer that moves no byte for `stall` ends, so a silent server can't hold a thread forever
// (libcurl averages the speed over the last five seconds, so a stall that follows data ends up to
// five seconds later).
struct HttpsTimeouts {
    std::chrono::seconds connect{60};
    std::chrono::seconds stall{30};
};

// Where a failed request is told in full, one line each: the address (without any user name or
// password in it) and libcurl's own account of what went wrong, for example
//   couldn't get https://host/launcher/library.json: can't reach the server (Could not resolve host: host)
// The messages the calls answer stay short, for the status line. A request stopped by its caller
// is not a failure and gets no line. Empty (the default): failures are not told anywhere.
using FailureLog = std::function<void(std::string_view line)>;
void setHttpsFailureLog(FailureLog log);

// Test seams; the launcher itself never calls these.
void setHttpsTimeouts(HttpsTimeouts timeouts);
// Trusts the certificates in `caFile` besides the system's (a test server's self-signed one).
// An empty path goes back to the system's certificates only.
void setExtraCaFile(const std::filesystem::path& caFile);

}  // namespace bw::platform
