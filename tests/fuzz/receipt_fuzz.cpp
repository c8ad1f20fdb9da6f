// Reads arbitrary bytes as a receipt file: nothing may crash or throw; an accepted receipt passes
// every rule, and writing it and reading it back gives the same receipt.
// fuzz links: bw_launcher
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "launcher/receipt.hpp"
#include "launcher/rules.hpp"
#include "platform/folders.hpp"
#include "tests/fuzz/fuzz_scratch.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bw::launcher;
    using bw::fuzz::require;
    static const bw::fuzz::Scratch scratch;
    const auto file = scratch.write("moor.json", std::string_view(reinterpret_cast<const char*>(data), size));
    const auto receipt = readReceipt(file);
    if (!receipt) {
        require(receipt.error() == "the receipt is broken");
        return 0;
    }
    require(isValidGameId(receipt->id) && isValidVersion(receipt->version));
    require(isSafeRelativePath(receipt->exe) && bw::platform::isAbsoluteFolder(receipt->dir));
    for (const ReceiptFile& entry : receipt->files)
        require(isSafeRelativePath(entry.path) && isLowerHexSha256(entry.sha256));

    const auto copy = scratch.root() / "copy.json";
    require(writeReceipt(copy, *receipt).ok());
    const auto again = readReceipt(copy);
    require(again.ok() && *again == *receipt);
    return 0;
}
