// Installs one version of the game "moor" from a zip file on disk through the in-memory fetcher,
// for the store's kill test, which kills this process at a random moment of the install.
//
//   bw_store_kill_helper <data folder> <games root> <zip file> <version>
//
// Writes one byte to stdout just before the install begins; exits 0 when it succeeds, 1 when it
// fails (the message on stderr), 2 on wrong arguments.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <iterator>

#include "launcher/store.hpp"
#include "platform/sha256/sha256.hpp"
#include "tests/launcher/fake_fetcher.hpp"

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    std::ifstream in(argv[3], std::ios::binary);
    const std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) return 2;

    bw::launcher::GameEntry entry;
    entry.id = "moor";
    entry.manifest = "https://site.test/games/moor/linux.json";
    entry.exe = "bin/moor";
    bw::launcher::Manifest manifest;
    manifest.version = argv[4];
    manifest.zip = "moor-" + manifest.version + ".zip";
    manifest.sha256 = bw::platform::sha256Hex(zip);
    manifest.size = zip.size();

    bw::test::FakeFetcher fetcher;
    fetcher.chunk = 16384;
    fetcher.files["https://site.test/games/moor/" + manifest.zip] = zip;
    const bw::launcher::Store store(argv[1], argv[2], &fetcher);

    if (::write(1, "R", 1) != 1) return 2;
    const bw::Status installed = store.install(entry, manifest, {});
    if (!installed) {
        std::cerr << installed.error() << '\n';
        return 1;
    }
    return 0;
}
