// The program swap of a launcher update: ".new" copy, installed program aside to ".old", ".new" in.
#include "platform/exe_swap.hpp"

#include <fcntl.h>
#include <unistd.h>

#include "platform/folders.hpp"
#include "platform/path_text.hpp"

namespace fs = std::filesystem;

namespace bw::platform {

void systemRename(const fs::path& from, const fs::path& to, std::error_code& ec) { fs::rename(from, to, ec); }

bool syncFileToDisk(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

fs::path newNeighbour(const fs::path& program) { return fs::path(program) += ".new"; }
fs::path oldNeighbour(const fs::path& program) { return fs::path(program) += ".old"; }

Status swapProgramFile(const fs::path& installed, const fs::path& newProgram, const FileRename& rename) {
    const fs::path fresh = newNeighbour(installed);
    const fs::path old = oldNeighbour(installed);
    std::error_code ec;
    // A swap whose roll-back failed left the installed program only at ".old": it goes back in
    // place before ".old" is cleared for this swap, since deleting it would lose the launcher.
    // When the installed name can't be looked at, putting ".old" back could overwrite a working
    // program and clearing ".old" could delete the only one, so the swap stops there.
    if (fs::exists(old, ec)) {
        const fs::file_type installedType = fs::status(installed, ec).type();
        if (installedType == fs::file_type::none)
            return fail("can't check the installed launcher " + pathToUtf8(installed));
        if (installedType == fs::file_type::not_found) {
            rename(old, installed, ec);
            if (ec) return fail("can't put the old launcher back in place");
        }
    }
    fs::copy_file(newProgram, fresh, fs::copy_options::overwrite_existing, ec);
    // An unpacked program carries no execute bits; without them the restart couldn't run it.
    if (!ec) {
        using fs::perms;
        fs::permissions(fresh, perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                                   perms::others_exec, ec);
    }
    if (ec || !syncFileToDisk(fresh)) return fail("can't write " + pathToUtf8(fresh));

    fs::remove(old, ec);
    rename(installed, old, ec);
    if (ec) return fail("can't move the old launcher aside");

    rename(fresh, installed, ec);
    if (ec) {
        rename(old, installed, ec);
        if (ec) return fail("can't put the new launcher in place (the old launcher is now " + pathToUtf8(old) + ")");
        return fail("can't put the new launcher in place");
    }
    return {};
}

Status replaceLauncherExe(const fs::path& newProgram) {
    return swapProgramFile(installedExePath(), newProgram, systemRename);
}

void removeOldLauncherExe() {
    const fs::path program = installedExePath();
    std::error_code ec;
    fs::remove(oldNeighbour(program), ec);
    fs::remove(newNeighbour(program), ec);
}

}  // namespace bw::platform
