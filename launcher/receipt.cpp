// Reading and writing receipts.
#include "launcher/receipt.hpp"

#include <ctime>

#include "launcher/document_file.hpp"
#include "launcher/json_fields.hpp"
#include "launcher/rules.hpp"
#include "platform/folders.hpp"
#include "platform/path_text.hpp"

namespace bw::launcher {

namespace {

using platform::pathToUtf8;
using platform::utf8ToPath;

// The receipt's text fields, walked by the reader and the writer alike; `dir` and `files` have
// their own forms.
struct TextField {
    const char* key;
    std::string Receipt::*member;
};

// One row here makes a field both written and read. readReceipt goes on to check id, version and
// exe against their rules, while zipSha256 and installedAt are taken as found.
constexpr TextField kTextFields[] = {
    {"id", &Receipt::id},
    {"version", &Receipt::version},
    {"zipSha256", &Receipt::zipSha256},
    {"exe", &Receipt::exe},
    {"installedAt", &Receipt::installedAt},
};

// A file entry's size: a JSON integer that is not negative. A negative or fractional number would
// otherwise turn into some other size and report a sound file as changed; missing means 0.
std::optional<std::uint64_t> readSize(const json& element) {
    const auto found = element.find("size");
    if (found == element.end()) return 0;
    if (found->is_number_unsigned()) return found->get<std::uint64_t>();
    // A signed integer holding a non-negative value is accepted too; -1 and 3.0 both fall through
    // to nullopt.
    if (found->is_number_integer() && found->get<std::int64_t>() >= 0) return found->get<std::uint64_t>();
    return std::nullopt;
}

// Gives nullopt when the entry isn't an object or one of its three values breaks its rule. The
// path rule keeps a listed file inside the game's folder, so "../save" is refused.
std::optional<ReceiptFile> readFileEntry(const json& element) {
    if (!element.is_object()) return std::nullopt;
    ReceiptFile file;
    file.path = stringField(element, "path");
    file.sha256 = stringField(element, "sha256");
    const std::optional<std::uint64_t> size = readSize(element);
    if (!size || !isSafeRelativePath(file.path) || !isLowerHexSha256(file.sha256)) return std::nullopt;
    file.size = *size;
    return file;
}

}  // namespace

Result<Receipt> readReceipt(const std::filesystem::path& file) {
    const DocumentText read = readWholeFile(file, kReceiptBytes);
    if (read.outcome == DocumentRead::Absent) return fail("no receipt");
    const auto broken = [] { return fail("the receipt is broken"); };
    if (read.outcome != DocumentRead::Read) return broken();
    const std::optional<json> root = parseObject(read.text);
    if (!root) return broken();

    Receipt receipt;
    for (const TextField& field : kTextFields) receipt.*field.member = stringField(*root, field.key);
    receipt.dir = utf8ToPath(stringField(*root, "dir"));
    // The fields were copied unchecked, so nothing may use the receipt before this test. An empty
    // exe fails here too, because isSafeRelativePath refuses empty text.
    if (!isValidGameId(receipt.id) || !isValidVersion(receipt.version) || !isSafeRelativePath(receipt.exe) ||
        !platform::isAbsoluteFolder(receipt.dir))
        return broken();

    // A missing or non-array list leaves files empty and the receipt still readable, but one bad
    // entry in an array rejects the whole receipt.
    const auto files = root->find("files");
    if (files != root->end() && files->is_array()) {
        for (const json& element : *files) {
            std::optional<ReceiptFile> entry = readFileEntry(element);
            if (!entry) return broken();
            receipt.files.push_back(std::move(*entry));
        }
    }
    return receipt;
}

// Checks nothing itself: a value that breaks readReceipt's rules would be written and then refused
// on reading. The caller has to test first, as unrecordable does for the folder and the file paths
// during an install.
Status writeReceipt(const std::filesystem::path& file, const Receipt& receipt) {
    json root = json::object();
    for (const TextField& field : kTextFields) root[field.key] = receipt.*field.member;
    root["dir"] = pathToUtf8(receipt.dir);
    json files = json::array();
    for (const ReceiptFile& entry : receipt.files)
        files.push_back(json{{"path", entry.path}, {"sha256", entry.sha256}, {"size", entry.size}});
    root["files"] = std::move(files);
    return writeJsonByReplacement(file, root);
}

std::string utcTimestamp() {
    const std::time_t now = std::time(nullptr);
    // gmtime_r fills this local struct, whereas gmtime hands out one static buffer shared between
    // threads.
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace bw::launcher
