// SHA-256 against published digests, across block and padding boundaries, and over files.
#include "platform/sha256/sha256.hpp"

#include <gtest/gtest.h>

#include "tests/platform/scratch_folder.hpp"
#include "platform/sha256/sha256_blocks.hpp"
#include "tests/support/permission_checks.hpp"

using namespace bw::platform;

namespace {

TEST(Sha256, StandardVectors) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrs"
         "tnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // Padding that fits the last block (55), and padding that needs another one (56 to 65).
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(57, 'a'), "f13b2d724659eb3bf47f2dd6af1accc87b81f09f59f2b75e5c0bed6589dfe8c6"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.size());
        EXPECT_EQ(sha256Hex(c.input), c.digest);
    }
}

// However the input is cut into updates, the digest is that of the whole.
TEST(Sha256, SplitUpdatesAgreeWithOneShot) {
    std::string input;
    for (int i = 0; i < 200; ++i) input.push_back(static_cast<char>(i * 37 + 11));
    for (const size_t length : {55u, 56u, 57u, 63u, 64u, 65u, 127u, 128u, 129u, 200u}) {
        const std::string whole = input.substr(0, length);
        const std::string expected = sha256Hex(whole);
        for (size_t cut = 0; cut <= length; ++cut) {
            Sha256 state;
            state.update(whole.data(), cut);
            state.update(whole.data() + cut, length - cut);
            ASSERT_EQ(state.finishHex(), expected) << "length " << length << " cut " << cut;
        }
        Sha256 byteByByte;
        for (const char c : whole) byteByByte.update(&c, 1);
        EXPECT_EQ(byteByByte.finishHex(), expected) << "length " << length;
    }
}

TEST(Sha256, FilesHashLikeMemory) {
    bw::test::ScratchFolder scratch;
    std::string bytes;
    for (int i = 0; i < 65537; ++i) bytes.push_back(static_cast<char>((i * 131) ^ (i >> 8)));
    for (const size_t size : {0u, 1u, 65535u, 65536u, 65537u}) {
        SCOPED_TRACE(size);
        const auto file = scratch / ("f" + std::to_string(size));
        bw::test::writeFile(file, std::string_view(bytes).substr(0, size));
        EXPECT_EQ(sha256File(file), sha256Hex(std::string_view(bytes).substr(0, size)));
    }
    EXPECT_EQ(sha256File(scratch / "f0"), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Sha256, OnlyRegularFilesHaveADigest) {
    bw::test::ScratchFolder scratch;
    std::filesystem::create_directories(scratch / "folder");
    EXPECT_EQ(sha256File(scratch / "missing"), "");
    EXPECT_EQ(sha256File(scratch / "folder"), "");
    EXPECT_EQ(sha256File("/dev/zero"), "");  // would never end
    // A regular file whose reading fails: no digest of the part before the failure.
    EXPECT_EQ(sha256File("/proc/self/mem"), "");
    bw::test::writeFile(scratch / "secret", "x");
    std::filesystem::permissions(scratch / "secret", std::filesystem::perms::none);
    const bw::test::HeldToPermissions asAnyone;  // root too, as CI runs
    EXPECT_EQ(sha256File(scratch / "secret"), "");
}

}  // namespace

// The processor's SHA instructions and the portable code must agree; the public functions only
// ever run one of them on a given machine.
TEST(Sha256, PortableAndInstructionBlocksAgree) {
    namespace blocks = bw::platform::sha256_blocks;
    if (!blocks::hasShaInstructions()) GTEST_SKIP() << "no SHA instructions on this processor";
    std::vector<std::uint8_t> data(64 * 37);
    std::uint32_t seed = 12345;
    for (auto& byte : data) byte = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    for (const size_t count : {1u, 2u, 37u}) {
        blocks::State portable = Sha256{}.hash, instructions = Sha256{}.hash;
        blocks::compressPortable(portable, data.data(), count);
        blocks::compressShaInstructions(instructions, data.data(), count);
        EXPECT_EQ(portable, instructions) << count << " blocks";
    }
}

// The standard's one-block vector through the portable code, whichever version the machine uses.
TEST(Sha256, PortableBlocksGiveTheStandardDigest) {
    std::uint8_t block[64] = {'a', 'b', 'c', 0x80};
    block[63] = 24;  // 3 bytes, in bits
    bw::platform::sha256_blocks::State state = Sha256{}.hash;
    bw::platform::sha256_blocks::compressPortable(state, block, 1);
    EXPECT_EQ(state[0], 0xba7816bfu);
    EXPECT_EQ(state[7], 0xf20015adu);
}
