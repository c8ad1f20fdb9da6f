// The launcher update job: its download, checksum, unpacking and program swap.
#include "app/launcher_update.hpp"

#include <system_error>

#include "app/check.hpp"
#include "launcher/rules.hpp"
#include "launcher/store.hpp"
#include "platform/exe_swap.hpp"
#include "platform/folders.hpp"
#include "platform/message_text.hpp"
#include "platform/sha256/sha256.hpp"
#include "platform/zip/zip_unpack.hpp"

namespace bw::launcher {

namespace {

// The last regular file under `folder` named like the installed program (letter case counting).
std::filesystem::path findProgram(const std::filesystem::path& folder) {
    const std::string name = platform::installedExeName();
    std::filesystem::path found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code kind;
        if (it->path().filename() == name && it->is_regular_file(kind)) found = it->path();
    }
    return found;
}

Status unpackAndSwap(const JobRequest& request, const std::filesystem::path& part, const std::filesystem::path& staging) {
    JobState& state = *request.state;
    // From here on a cancel no longer stops the job: the answers are not used.
    (void)reportProgress(state, static_cast<std::int32_t>(Phase::Verifying), 0, 0);
    if (platform::sha256File(part) != request.manifest.sha256) {
        std::error_code ec;
        std::filesystem::remove(part, ec);
        return fail("the download didn't match its checksum; try again");
    }
    std::error_code ec;
    std::filesystem::remove_all(staging, ec);
    (void)reportProgress(state, static_cast<std::int32_t>(Phase::Unpacking), 0, 0);
    // The unpacker's message quotes names from the download: shown as the store shows them.
    if (Status unpacked = platform::unzipTo(part, staging); !unpacked)
        return fail(platform::printableText(unpacked.error()));
    const std::filesystem::path program = findProgram(staging);
    if (program.empty()) return fail("the download has no launcher in it");
    return platform::replaceLauncherExe(program);
}

}  // namespace

Status updateLauncher(const JobRequest& request, Fetcher& fetcher) {
    const std::filesystem::path downloads = request.dataFolder / "downloads";
    std::error_code ec;
    std::filesystem::create_directories(downloads, ec);
    const std::filesystem::path part = downloads / ("launcher-" + request.manifest.version + ".zip.part");
    const std::filesystem::path staging = downloads / "launcher-staging";
    const bool resume = std::filesystem::is_regular_file(part, ec);

    JobState& state = *request.state;
    const std::string url = siblingUrl(launcherManifestUrl(), request.manifest.zip);
    Status result = fetcher.download(url, part, resume, [&state](std::uint64_t done, std::uint64_t total) {
        return reportDownload(state, done, total);
    });
    if (result) result = unpackAndSwap(request, part, staging);

    std::filesystem::remove_all(staging, ec);
    // After any failure but a bad checksum the download stays for the next attempt to resume.
    if (result) std::filesystem::remove(part, ec);
    return result;
}

}  // namespace bw::launcher
