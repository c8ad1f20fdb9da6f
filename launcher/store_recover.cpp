// Recovery at start: puts every game that has a receipt back into a clean state after the program
// stopped half-way through an install, an update or a removal. Never fails; what can't be done is
// left for the next start.
#include "launcher/store.hpp"

#include "launcher/file_scan.hpp"
#include "launcher/rules.hpp"
#include "launcher/store_disk.hpp"

namespace bw::launcher {

namespace fs = std::filesystem;
using namespace store_disk;

namespace {

constexpr std::string_view kReceiptSuffix = ".json";
constexpr std::string_view kTemporarySuffix = ".tmp";

// The id of a receipt file's name "<id>.json"; empty when the name isn't one.
std::string receiptId(std::string_view name) {
    if (!name.ends_with(kReceiptSuffix)) return {};
    std::string id(name.substr(0, name.size() - kReceiptSuffix.size()));
    return isValidGameId(id) ? id : std::string();
}

bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec)) && !ec;
}

// Whether `folder` holds exactly the files the receipt lists (sizes are compared before hashes, so
// a folder of another version is usually told apart without reading it).
bool holdsReceiptFiles(Receipt receipt, const fs::path& folder) {
    receipt.dir = folder;
    return verifyFiles(receipt, {}).empty();
}

// The regular files of the receipts folder, read before anything in it changes.
std::vector<std::string> receiptFolderFiles(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator walk(folder, ec);
    for (const fs::directory_iterator end; !ec && walk != end; walk.increment(ec))
        if (isRegularFile(walk->path())) names.push_back(walk->path().filename().native());
    return names;
}

class Recovery {
public:
    explicit Recovery(const fs::path& receipts) : receipts_(receipts) {}

    std::vector<std::string> run() {
        std::vector<std::string> names = receiptFolderFiles(receipts_);
        std::vector<std::string> ids;
        for (const std::string& name : names) {
            if (name.ends_with(kTemporarySuffix)) {
                if (std::string id = settleTemporary(name); !id.empty()) ids.push_back(std::move(id));
            } else if (std::string id = receiptId(name); !id.empty()) {
                ids.push_back(std::move(id));
            }
        }
        for (const std::string& id : ids) settleGame(id);
        return std::move(lines_);
    }

private:
    // A receipt whose writing was cut short. When it is whole and nothing replaced it yet, it is
    // the only record of a finished install: it goes in place (its id is answered). Else it goes.
    std::string settleTemporary(const std::string& name) {
        const fs::path temporary = receipts_ / name;
        const std::string finalName = name.substr(0, name.size() - kTemporarySuffix.size());
        const std::string id = receiptId(finalName);
        if (!id.empty() && !existsAsAnything(receipts_ / finalName)) {
            const Result<Receipt> receipt = readReceipt(temporary);
            if (receipt && receipt->id == id && renameTo(temporary, receipts_ / finalName)) {
                lines_.push_back(id + ": kept the receipt that was being written");
                return id;
            }
        }
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return {};
    }

    void settleGame(const std::string& id) {
        const Result<Receipt> read = readReceipt(receipts_ / (id + std::string(kReceiptSuffix)));
        if (!read || read->id != id) return;
        const Receipt& receipt = *read;
        const fs::path& dir = receipt.dir;
        const fs::path old = workFolder(dir, id, kOld);
        const fs::path staging = workFolder(dir, id, kStaging);
        const fs::path inner = workFolder(dir, id, kInner);
        const fs::path removing = workFolder(dir, id, kRemoving);

        // An update cut between moving the game aside and moving the new files in.
        if (!existsAsAnything(dir) && isLauncherFolder(old, id) && renameTo(old, dir))
            lines_.push_back(id + ": put the previous version back (an update was cut short)");

        if (existsAsAnything(old) && isLauncherFolder(dir, id)) {
            // The new files are in place. When the receipt still describes the previous version
            // (cut before the new receipt was written), the previous version goes back, so that
            // the receipt and the folder agree; otherwise the previous version goes.
            if (isLauncherFolder(old, id) && !holdsReceiptFiles(receipt, dir) && holdsReceiptFiles(receipt, old) &&
                putBackPrevious(dir, old, removing)) {
                lines_.push_back(id + ": put the previous version back (an update was cut short)");
            } else {
                deleteTree(old);
                lines_.push_back(id + ": cleared the replaced version");
            }
        }

        if (existsAsAnything(staging) || existsAsAnything(inner)) {
            deleteTree(staging);
            deleteTree(inner);
            lines_.push_back(id + ": cleared an unfinished unpack");
        }
        if (existsAsAnything(removing)) deleteTree(removing);
    }

    // New files aside, previous version in; a cut between the two renames leaves the game folder
    // missing beside a marked old folder, which the next start puts back.
    static bool putBackPrevious(const fs::path& dir, const fs::path& old, const fs::path& removing) {
        deleteTree(removing);
        if (!renameTo(dir, removing)) return false;
        if (!renameTo(old, dir)) {
            renameTo(removing, dir);
            return false;
        }
        return true;
    }

    fs::path receipts_;
    std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> Store::recover() const { return Recovery(dataFolder() / "receipts").run(); }

}  // namespace bw::launcher
