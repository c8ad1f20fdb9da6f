// Loading and saving settings.json.
#include "launcher/settings.hpp"

#include "launcher/document_file.hpp"
#include "launcher/json_fields.hpp"
#include "platform/folders.hpp"
#include "platform/path_text.hpp"

namespace bw::launcher {

namespace {

// The switches; each falls back to its own default when missing or not a boolean.
struct Switch {
    const char* key;
    bool Settings::*member;
};

// A boolean added to Settings needs a row here to be loaded and saved.
constexpr Switch kSwitches[] = {
    {"checkForUpdates", &Settings::checkForUpdates},
    {"minimizeWhilePlaying", &Settings::minimizeWhilePlaying},
};

}  // namespace

Settings loadSettings(const std::filesystem::path& file) {
    Settings settings;
    const DocumentText read = readWholeFile(file, kDocumentBytes);
    // Absent, oversized and unreadable files all end here with the defaults, so the caller can't
    // tell a missing file from a damaged one.
    if (read.outcome != DocumentRead::Read) return settings;
    const std::optional<json> root = parseObject(read.text);
    if (!root) return settings;

    const std::filesystem::path chosen = platform::utf8ToPath(stringField(*root, "installRoot"));
    if (platform::isAbsoluteFolder(chosen)) settings.installRoot = chosen;
    for (const Switch& entry : kSwitches) {
        const auto found = root->find(entry.key);
        // Each switch is judged alone: a "checkForUpdates" of 1 or "yes" keeps its default of
        // true, while the other key is still read.
        if (found != root->end() && found->is_boolean()) settings.*entry.member = found->get<bool>();
    }
    return settings;
}

Status saveSettings(const std::filesystem::path& file, const Settings& settings) {
    // Built from nothing rather than from the old file, so keys this code doesn't know are dropped
    // on saving.
    json root = json::object();
    root["installRoot"] = platform::pathToUtf8(settings.installRoot);
    for (const Switch& entry : kSwitches) root[entry.key] = settings.*entry.member;
    return writeJsonByReplacement(file, root);
}

}  // namespace bw::launcher
