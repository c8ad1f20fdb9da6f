// A home for self-install and self-uninstall tests: odd characters in the install path (a blank
// from the folder name, a quote and a '%' from the home), a desktop folder, and the install call
// with the licences and icon these tests check for.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/folders.hpp"
#include "tests/platform/scratch_home.hpp"
#include "platform/self_install.hpp"

namespace bw::test {

class InstallHome : public ::testing::Test {
protected:
    InstallHome() { std::filesystem::create_directories(home_.home() / "Desktop"); }

    bw::Status install(bool desktop, const std::string& version = "1.1.0",
                       const std::string& licenceText = "launcher licence") {
        return bw::platform::selfInstall(desktop, version,
                                         {{"LICENSE.txt", licenceText}, {"OFL-VT323.txt", "font licence"}},
                                         "\x89PNG test icon", "https://quillfen.example/");
    }

    // Makes the installed program a second name of the running test program, so that this process
    // counts as the installed copy. False when the file system refuses the link.
    bool runAsInstalledCopy() {
        std::error_code ec;
        std::filesystem::remove(bw::platform::installedExePath(), ec);
        std::filesystem::create_hard_link(bw::platform::currentExePath(), bw::platform::installedExePath(), ec);
        return !ec && bw::platform::isInstalled();
    }

    ScratchHome home_{"ho\"me 100%"};
};

}  // namespace bw::test
