// Composing and writing the launcher's desktop entry.
#include "platform/desktop_entry.hpp"

#include <unistd.h>

#include "platform/folders.hpp"
#include "platform/new_file.hpp"
#include "platform/path_text.hpp"

namespace fs = std::filesystem;

namespace bw::platform {

namespace {

struct KeyValue {
    const char* key;
    std::string value;  // already escaped for the file
};

void appendGroup(std::string& out, std::string_view name, std::initializer_list<KeyValue> values) {
    if (!out.empty()) out += '\n';
    out += '[';
    out += name;
    out += "]\n";
    for (const KeyValue& kv : values) {
        out += kv.key;
        out += '=';
        out += kv.value;
        out += '\n';
    }
}

}  // namespace

std::string launcherEntryName() { return "bramwick-launcher.desktop"; }

std::string launcherIconName() { return "bramwick_256.png"; }

fs::path startMenuProgramsDir() { return dataHome() / "applications"; }

std::string entryString(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

std::string execArgument(std::string_view word) {
    std::string quoted = "\"";
    for (const char c : word) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        // A single '%' would start a field code.
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // The string-value unescaping runs before the Exec line is split, so the quoting's backslashes
    // are doubled once more.
    return entryString(quoted);
}

std::string launcherEntryText(const LauncherEntry& entry) {
    const std::string program = pathToUtf8(entry.program);
    const fs::path folder = entry.program.parent_path();
    const std::string exec = execArgument(program);
    std::string out;
    appendGroup(out, "Desktop Entry",
                {{"Type", "Application"},
                 {"Name", "BRAMWICK Launcher"},
                 {"Comment", "Install and play the BRAMWICK adventures"},
                 {"Exec", exec},
                 {"Path", entryString(pathToUtf8(folder))},
                 {"Icon", entryString(pathToUtf8(folder / launcherIconName()))},
                 {"Categories", "Game;"},
                 // SDL names the window's class after the program's file name; docks and task
                 // bars join a running window to the entry whose StartupWMClass matches it.
                 {"StartupWMClass", entryString(pathToUtf8(entry.program.filename()))},
                 {"Actions", "uninstall;"}});
    appendGroup(out, "Desktop Action uninstall",
                {{"Name", "Uninstall BRAMWICK Launcher"}, {"Exec", exec + " --uninstall"}});
    appendGroup(out, "X-Bramwick Uninstall",
                {{"DisplayName", "BRAMWICK Launcher"},
                 {"DisplayVersion", entryString(entry.version)},
                 {"Publisher", "Quillfen Studio"},
                 {"DisplayIcon", entryString(program)},
                 {"InstallLocation", entryString(pathToUtf8(folder))},
                 {"UninstallString", entryString("\"" + program + "\" --uninstall")},
                 {"URLInfoAbout", entryString(entry.siteBase)},
                 {"NoModify", "1"},
                 {"NoRepair", "1"},
                 {"EstimatedSize", std::to_string(entry.programBytes / 1024)}});
    return out;
}

Status createShortcut(const fs::path& file, std::string_view text, bool executable) {
    const Failure failure{"couldn't save the shortcut " + pathToUtf8(file)};
    fs::path temporary = file;
    temporary += ".tmp";
    std::error_code ec;
    // Made anew: the folders of menu and desktop entries are shared with other programs, and a
    // link left at the temporary name would have the entry written wherever it points.
    const int fd = createNewFile(temporary, 0644);
    if (fd < 0) return failure;
    const bool written = writeAllBytes(fd, text);
    if (::close(fd) != 0 || !written) {
        fs::remove(temporary, ec);
        return failure;
    }
    using fs::perms;
    const perms mode = executable ? perms::owner_all | perms::group_read | perms::group_exec |
                                        perms::others_read | perms::others_exec
                                  : perms::owner_read | perms::owner_write | perms::group_read | perms::others_read;
    fs::permissions(temporary, mode, ec);
    if (!ec) fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return failure;
    }
    return {};
}

}  // namespace bw::platform
