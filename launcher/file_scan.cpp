// Scanning a game's folder into a receipt's file list, and verifying a folder against a receipt.
#include "launcher/file_scan.hpp"

#include <algorithm>

#include "platform/path_text.hpp"
#include "platform/sha256/sha256.hpp"

namespace bw::launcher {

namespace fs = std::filesystem;
using platform::pathToUtf8;

// Works in two passes: the first walks the folder and collects relative paths and sizes, the
// second hashes each file, so the total is known before the first progress call. A file whose
// status or size can't be read is skipped, but one that can't be hashed fails the scan.
// verifyFiles later compares a folder with such a list.
Result<std::vector<ReceiptFile>> scanFiles(const fs::path& folder, const FileProgress& progress) {
    struct Found {
        fs::path relative;
        std::uint64_t size;
    };
    std::vector<Found> found;
    std::uint64_t total = 0;

    const std::string cantReadFolder = "can't read " + pathToUtf8(folder);
    std::error_code ec;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::none, ec);
    if (ec) return fail(cantReadFolder);
    for (const fs::recursive_directory_iterator end; walk != end; walk.increment(ec)) {
        if (ec) return fail(cantReadFolder);
        std::error_code status;
        if (!walk->is_regular_file(status) || status) continue;  // follows a link to a file
        const std::uint64_t size = walk->file_size(status);
        if (status) continue;
        fs::path relative = walk->path().lexically_relative(folder);
        if (relative == kMarkerFileName) continue;  // only the marker at the top
        found.push_back({std::move(relative), size});
        total += size;
    }
    // A failed increment leaves the iterator at the end, so the loop stops without reaching its
    // own check; without this one a partial list would pass as whole.
    if (ec) return fail(cantReadFolder);

    std::vector<ReceiptFile> files;
    files.reserve(found.size());
    std::uint64_t hashed = 0;
    for (const Found& entry : found) {
        // Files of 10 and 30 bytes report (0, 40) and then (10, 40); no call follows the last
        // file.
        if (progress && !progress(hashed, total)) return fail("cancelled");
        std::string digest = platform::sha256File(folder / entry.relative);
        if (digest.empty()) return fail("can't read " + pathToUtf8(entry.relative));
        files.push_back({pathToUtf8(entry.relative), entry.size, std::move(digest)});
        hashed += entry.size;
    }
    // The walk's order is unspecified. Paths compare as plain text, so "a-b" comes before "a/b".
    std::sort(files.begin(), files.end(),
              [](const ReceiptFile& a, const ReceiptFile& b) { return a.path < b.path; });
    return files;
}

// Walks the receipt, not the folder, so extra files go unreported.
std::vector<std::string> verifyFiles(const Receipt& receipt, const FileProgress& progress) {
    if (receipt.files.empty()) return {"the receipt lists no files"};
    std::uint64_t total = 0;
    for (const ReceiptFile& file : receipt.files) total += file.size;

    std::vector<std::string> lines;
    std::uint64_t done = 0;
    for (const ReceiptFile& file : receipt.files) {
        if (progress && !progress(done, total)) {
            lines.push_back("cancelled");
            return lines;
        }
        const fs::path full = receipt.dir / platform::utf8ToPath(file.path);
        std::error_code ec;
        if (!fs::is_regular_file(full, ec) || ec) {
            lines.push_back("missing: " + file.path);
        } else {
            const std::uint64_t size = fs::file_size(full, ec);
            // The size is compared first, which spares hashing a file whose length already
            // differs.
            if (ec || size != file.size || platform::sha256File(full) != file.sha256)
                lines.push_back("changed: " + file.path);
        }
        // Missing files count too, keeping progress in step with the total.
        done += file.size;
    }
    return lines;
}

}  // namespace bw::launcher
