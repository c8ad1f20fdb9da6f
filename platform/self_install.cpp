// Self-install: copy the running program into place, then the files and entries around it.
#include "platform/self_install.hpp"

#include <filesystem>
#include <fstream>

#include "platform/desktop_entry.hpp"
#include "platform/desktop_folder.hpp"
#include "platform/exe_swap.hpp"
#include "platform/folders.hpp"
#include "platform/path_text.hpp"

namespace fs = std::filesystem;

namespace bw::platform {

namespace {

// Best effort, like every file that merely sits beside the program.
void writeWhole(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

Status placeProgramFile(const fs::path& program, const FileRename& rename) {
    const fs::path folder = program.parent_path();
    const fs::path fresh = newNeighbour(program);
    const fs::path old = oldNeighbour(program);
    std::error_code ec;
    fs::copy_file(currentExePath(), fresh, fs::copy_options::overwrite_existing, ec);
    if (ec || !syncFileToDisk(fresh)) return fail("can't copy the launcher into " + pathToUtf8(folder));
    // With nothing installed there is nothing to set aside, and an ".old" there is what a failed
    // update roll-back left of the launcher the user had, so it stays.
    bool setAside = false;
    if (fs::exists(program, ec)) {
        fs::remove(old, ec);
        rename(program, old, ec);
        setAside = !ec;
    }
    rename(fresh, program, ec);
    if (!ec) return {};
    const std::string notPlaced = "can't put the launcher in " + pathToUtf8(folder);
    if (setAside) {
        rename(old, program, ec);
        if (ec) return fail(notPlaced + " (the old launcher is now " + pathToUtf8(old) + ")");
    }
    return fail(notPlaced + " (is it already open?)");
}

Status selfInstall(bool desktopShortcut, const std::string& version, const LicenceFiles& licences,
                   std::string_view iconPng, const std::string& siteBase) {
    const fs::path folder = installDir();
    const fs::path program = installedExePath();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail("can't make " + pathToUtf8(folder));

    if (!isInstalled()) {
        if (Status placed = placeProgramFile(program, systemRename); !placed) return placed;
    }

    const fs::path licenceFolder = folder / "licenses";
    fs::create_directories(licenceFolder, ec);
    for (const auto& [name, text] : licences) writeWhole(licenceFolder / utf8ToPath(name), text);
    writeWhole(folder / launcherIconName(), iconPng);

    const std::uintmax_t bytes = fs::file_size(program, ec);
    const std::string entry = launcherEntryText({program, version, ec ? 0 : bytes, siteBase});

    // The menu entry is the shortcut and the uninstall record at once; it goes first so that a
    // failed desktop copy still leaves the launcher uninstallable from the menu.
    const fs::path menu = startMenuProgramsDir();
    fs::create_directories(menu, ec);
    if (ec || !createShortcut(menu / launcherEntryName(), entry, false))
        return fail("couldn't add the launcher to the applications menu");

    if (desktopShortcut) {
        if (const fs::path desktop = userDesktopDir(); !desktop.empty()) {
            if (Status saved = createShortcut(desktop / launcherEntryName(), entry, true); !saved) return saved;
        }
    }
    return {};
}

}  // namespace bw::platform
