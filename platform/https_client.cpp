// HTTPS GET over libcurl: the streaming request, the capped document fetch and the resumable download.
#include "platform/https_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/path_text.hpp"

namespace bw::platform {
namespace {

constexpr std::string_view httpsPrefix = "https://";
constexpr std::string_view userAgent = "Bramwick";
constexpr std::size_t documentCap = 1048576;
// libcurl hands the body over in pieces of at most this size.
constexpr long readBufferSize = 65536;
constexpr long maxRedirects = 10;

std::once_flag curlReady;
void ensureCurl() {
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The test seams, read once at the start of every request.
std::mutex settingsMutex;
HttpsTimeouts configuredTimeouts;
std::string extraCaFile;
FailureLog failureLog;

struct EasyFree { void operator()(CURL* easy) const { curl_easy_cleanup(easy); } };
struct UrlFree { void operator()(CURLU* url) const { curl_url_cleanup(url); } };
struct ListFree { void operator()(curl_slist* list) const { curl_slist_free_all(list); } };
struct TextFree { void operator()(char* text) const { curl_free(text); } };
using Easy = std::unique_ptr<CURL, EasyFree>;
using Url = std::unique_ptr<CURLU, UrlFree>;
using HeaderList = std::unique_ptr<curl_slist, ListFree>;
using CurlText = std::unique_ptr<char, TextFree>;

bool startsWithHttps(std::string_view url) { return url.substr(0, httpsPrefix.size()) == httpsPrefix; }

bool needsEscape(unsigned char byte) {
    if (byte <= 0x20 || byte >= 0x7F) return true;
    return std::string_view("\"#<>\\^`{|}").find(static_cast<char>(byte)) != std::string_view::npos;
}

// The parsed address, or none when it isn't a well-formed https address with a host.
Url parseHttpsUrl(std::string_view url) {
    if (!startsWithHttps(url)) return nullptr;
    Url parsed(curl_url());
    if (!parsed) return nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, escapeUrl(url).c_str(), 0) != CURLUE_OK) return nullptr;
    char* raw = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &raw, 0) != CURLUE_OK) return nullptr;
    CurlText scheme(raw);
    raw = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &raw, 0) != CURLUE_OK) return nullptr;
    CurlText host(raw);
    if (std::string_view(scheme.get()) != "https" || !*host) return nullptr;
    return parsed;
}

// What an answer's status means for the transfer.
enum class Verdict { Undecided, Accepted, RangeDone, Refused };

struct Transfer {
    CURL* easy = nullptr;
    const ChunkFunction* chunk = nullptr;
    std::uint64_t startOffset = 0;
    bool* restart = nullptr;
    const KeepGoing* keepGoing = nullptr;
    Verdict verdict = Verdict::Undecided;
    long status = 0;
    std::uint64_t total = 0;
    bool stopped = false;       // the caller's chunk or keep-going function said stop
    bool refusedBody = false;   // the body was turned away here, so libcurl's write error is ours
};

// Made on the first body byte, or when the transfer ended before any: redirects have been followed
// by then, so the status is the final answer's.
Verdict decide(Transfer& t) {
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
    if (t.startOffset > 0 && t.status == 416) {
        if (t.restart) *t.restart = false;
        return Verdict::RangeDone;
    }
    if (t.status == 200 || (t.status == 206 && t.startOffset > 0)) {
        if (t.restart) *t.restart = t.status == 200;
        curl_off_t length = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        t.total = length > 0 ? static_cast<std::uint64_t>(length) : 0;
        if (t.status == 206) t.total += t.startOffset;
        return Verdict::Accepted;
    }
    return Verdict::Refused;
}

std::size_t onBody(char* bytes, std::size_t, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    if (t.verdict == Verdict::Undecided) t.verdict = decide(t);
    // Answering less than `count` ends the transfer: a refused answer's body, and a 416's error
    // page, must never reach the chunk function (and so never the file).
    if (t.verdict != Verdict::Accepted) {
        t.refusedBody = true;
        return 0;
    }
    if (count == 0) return 0;
    if (!(*t.chunk)(bytes, count, t.total)) {
        t.stopped = true;
        return 0;
    }
    return count;
}

int onTick(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    if (*t.keepGoing && !(*t.keepGoing)()) {
        t.stopped = true;
        return 1;  // libcurl ends the transfer
    }
    return 0;
}

std::string serverSaid(long status) { return "the server said " + std::to_string(status); }

// The message for a transfer that libcurl ended with `code`.
std::string outcome(Transfer& t, CURLcode code) {
    if (t.stopped) return "stopped";
    if (t.verdict == Verdict::Undecided) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        if (status == 0) {
            if (code == CURLE_OK) return serverSaid(0);
            if (code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL) return "not an https address";
            return "can't reach the server";
        }
        // An answer came but no body: a bodiless answer, a redirect that wasn't followed (to http,
        // or too many), or a connection lost right after the headers.
        t.verdict = decide(t);
    }
    switch (t.verdict) {
    case Verdict::RangeDone:
        return {};
    case Verdict::Refused:
        return serverSaid(t.status);
    case Verdict::Accepted:
        return code == CURLE_OK ? std::string() : "the download broke off";
    case Verdict::Undecided:
        break;
    }
    return "can't reach the server";
}

// Log text can't be steered by what a server or a document sent: control and non-ASCII bytes
// become '?', so one failure is always one plain line.
std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) c = '?';
    }
    return out;
}

bool curlReads(const std::string& address) {
    const Url parsed(curl_url());
    return parsed && curl_url_set(parsed.get(), CURLUPART_URL, address.c_str(), 0) == CURLUE_OK;
}

// The address as requested, without "user:password@" before the host.
std::string addressForLog(std::string_view url) {
    std::string address = escapeUrl(url);
    const std::size_t scheme = address.find("://");
    if (scheme != std::string::npos) {
        const std::size_t host = scheme + 3;
        // Where libcurl can't read the address, a '/', '?' or '#' may sit inside an unescaped
        // password: everything up to the last '@' goes.
        const std::size_t end = curlReads(address) ? std::min(address.find_first_of("/?#", host), address.size())
                                                   : address.size();
        const std::size_t at = address.rfind('@', end == 0 ? 0 : end - 1);
        if (at != std::string::npos && at >= host) address.erase(host, at + 1 - host);
    }
    return printable(address);
}

// libcurl's account of a failed transfer; empty when libcurl saw nothing wrong, or when the only
// thing it saw was this client turning the body of a refused answer away.
std::string curlDetail(const Transfer& t, CURLcode code, const char* errorText) {
    if (code == CURLE_OK) return {};
    if (code == CURLE_WRITE_ERROR && t.refusedBody) return {};
    return printable(*errorText ? errorText : curl_easy_strerror(code));
}

void tellFailure(std::string_view url, const std::string& message, const std::string& detail = {}) {
    FailureLog log;
    {
        std::lock_guard lock(settingsMutex);
        log = failureLog;
    }
    if (!log) return;
    std::string line = "couldn't get " + addressForLog(url) + ": " + message;
    if (!detail.empty()) line += " (" + detail + ")";
    log(line);
}

// Ends a call that failed before any request was made.
std::string failedEarly(std::string_view url, std::string message) {
    tellFailure(url, message);
    return message;
}

}  // namespace

void httpsStartup() {
    ensureCurl();
    std::signal(SIGPIPE, SIG_IGN);
}

void setHttpsTimeouts(HttpsTimeouts timeouts) {
    std::lock_guard lock(settingsMutex);
    configuredTimeouts = timeouts;
}

void setHttpsFailureLog(FailureLog log) {
    std::lock_guard lock(settingsMutex);
    failureLog = std::move(log);
}

void setExtraCaFile(const std::filesystem::path& caFile) {
    std::lock_guard lock(settingsMutex);
    extraCaFile = pathToUtf8(caFile);
}

std::string escapeUrl(std::string_view url) {
    // The path starts at the first '/' after the scheme's "//"; the host before it is not touched.
    std::size_t pathStart = url.find("//");
    pathStart = pathStart == std::string_view::npos ? 0 : url.find('/', pathStart + 2);
    if (pathStart == std::string_view::npos) return std::string(url);
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped(url.substr(0, pathStart));
    for (unsigned char byte : url.substr(pathStart)) {
        if (needsEscape(byte)) {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 15];
        } else {
            escaped += static_cast<char>(byte);
        }
    }
    return escaped;
}

std::string httpsRequest(std::string_view url, const ChunkFunction& chunk, std::uint64_t startOffset,
                         bool* restart, const KeepGoing& keepGoing) {
    ensureCurl();
    Url parsed = parseHttpsUrl(url);
    if (!parsed) return failedEarly(url, "not an https address");

    HttpsTimeouts timeouts;
    std::string caFile;
    {
        std::lock_guard lock(settingsMutex);
        timeouts = configuredTimeouts;
        caFile = extraCaFile;
    }

    Easy easy(curl_easy_init());
    if (!easy) return failedEarly(url, "no network");
    CURL* e = easy.get();
    Transfer transfer{e, &chunk, startOffset, restart, &keepGoing};

    // The range goes as a literal header: libcurl's own resume option turns a 200 answer into an
    // error, and a server that ignores ranges must restart the file instead.
    HeaderList headers;
    if (startOffset > 0) {
        std::string range = "Range: bytes=" + std::to_string(startOffset) + "-";
        headers.reset(curl_slist_append(nullptr, range.c_str()));
        if (!headers) return failedEarly(url, "no network");
    }

    curl_easy_setopt(e, CURLOPT_CURLU, parsed.get());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(e, CURLOPT_USERAGENT, std::string(userAgent).c_str());
    // Two threads fetch at once; libcurl's signal-based name-lookup time-outs aren't thread-safe.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeouts.connect.count()));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeouts.stall.count()));
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, readBufferSize);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    char errorText[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
    if (headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    if (!caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile.c_str());
    if (keepGoing) {
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onTick);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    }

    const CURLcode code = curl_easy_perform(e);
    std::string message = outcome(transfer, code);
    if (!message.empty() && !transfer.stopped) tellFailure(url, message, curlDetail(transfer, code, errorText));
    return message;
}

Result<std::string> httpsGet(std::string_view url) {
    if (!startsWithHttps(url)) return fail(failedEarly(url, "not an https address"));
    std::string body;
    ChunkFunction collect = [&body](const char* bytes, std::uint64_t count, std::uint64_t) {
        body.append(bytes, count);
        return body.size() < documentCap;
    };
    std::string message = httpsRequest(url, collect, 0);
    if (!message.empty()) return fail(std::move(message));
    return body;
}

Status httpsDownload(std::string_view url, const std::filesystem::path& target,
                     const DownloadProgress& progress, bool resume) {
    if (!startsWithHttps(url)) return fail(failedEarly(url, "not an https address"));

    std::error_code error;
    std::uint64_t startOffset = 0;
    if (resume && std::filesystem::is_regular_file(target, error)) {
        std::uintmax_t size = std::filesystem::file_size(target, error);
        if (!error) startOffset = size;
    }

    std::ofstream file;
    bool opened = false;
    std::uint64_t written = startOffset;
    bool restart = true;
    ChunkFunction toFile = [&](const char* bytes, std::uint64_t count, std::uint64_t total) {
        if (!opened) {
            opened = true;
            if (restart) written = 0;
            file.open(target, std::ios::binary | (restart ? std::ios::trunc : std::ios::app));
            if (!file.is_open()) file.setstate(std::ios::failbit);
        }
        if (file) file.write(bytes, static_cast<std::streamsize>(count));
        written += count;
        if (!file) return false;
        return progress ? progress(written, total) : true;
    };

    std::string message = httpsRequest(url, toFile, startOffset, &restart);
    if (!message.empty()) return fail(std::move(message));
    if (!opened) {
        if (startOffset == 0) {
            file.open(target, std::ios::binary | std::ios::trunc);
            if (!file.is_open()) return fail("can't write " + pathToUtf8(target));
        }
        return {};
    }
    file.flush();
    file.close();
    if (file.fail()) return fail("can't write " + pathToUtf8(target));
    return {};
}

}  // namespace bw::platform
