// Tests of the zip unpacker against archives made by the test zip writer, good and broken on purpose.
#include "platform/zip/zip_unpack.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/path_text.hpp"
#include "tests/platform/run_tool.hpp"
#include "tests/platform/scratch_folder.hpp"
#include "tests/support/zip_writer.hpp"

namespace bw::platform {
namespace {

namespace fs = std::filesystem;
using test::ZipEntry;
using test::ZipMethod;

// Bytes that compress, but not to nothing.
std::string sampleBytes(std::size_t size, unsigned seed = 1) {
    std::string bytes(size, '\0');
    unsigned state = seed;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = static_cast<char>("abcdefgh\n"[(state >> 16) % 9]);
    }
    return bytes;
}

class ZipUnpack : public ::testing::Test {
protected:
    test::ScratchFolder scratch;
    fs::path archive = scratch / "game.zip";
    fs::path out = scratch / "out";

    Status unpack(const std::vector<ZipEntry>& entries, std::string_view comment = {}) {
        test::writeZip(archive, entries, comment);
        return unzipTo(archive, out);
    }
    Status unpackBytes(std::string_view bytes) {
        test::writeFile(archive, bytes);
        return unzipTo(archive, out);
    }
    // Every file and folder under `out`, relative, sorted, folders with a trailing '/'.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        if (!fs::exists(out)) return names;
        for (const auto& item : fs::recursive_directory_iterator(out)) {
            std::string name = item.path().lexically_relative(out).string();
            names.push_back(item.is_directory() ? name + "/" : name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ZipUnpack, StoredDeflatedFoldersAndImplicitFoldersUnpack) {
    std::string big = sampleBytes(1024 * 1024 + 17);
    Status result = unpack({
        {"readme.txt", "stored text"},
        {"game/", ""},
        {"game/data/level1.dat", sampleBytes(5000), ZipMethod::Deflated},
        {"game/big.pak", big, ZipMethod::Deflated},
        {"game/empty.bin", "", ZipMethod::Deflated},
        {"game/empty-stored.bin", ""},
        {"deep/er/still/file.txt", "no folder entries above me", ZipMethod::Deflated},
        {"only/a/folder/", ""},
    });
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(listing(), (std::vector<std::string>{
                             "deep/", "deep/er/", "deep/er/still/", "deep/er/still/file.txt", "game/",
                             "game/big.pak", "game/data/", "game/data/level1.dat", "game/empty-stored.bin",
                             "game/empty.bin", "only/", "only/a/", "only/a/folder/", "readme.txt"}));
    EXPECT_EQ(test::readFile(out / "readme.txt"), "stored text");
    EXPECT_EQ(test::readFile(out / "game/data/level1.dat"), sampleBytes(5000));
    EXPECT_EQ(test::readFile(out / "game/big.pak"), big);
    EXPECT_EQ(test::readFile(out / "deep/er/still/file.txt"), "no folder entries above me");
}

// Streams whose final code ends in their last two bytes: the stb decoder rejects them unless the
// input runs on past that code, so these fail without the zero padding behind the compressed data.
TEST_F(ZipUnpack, DeflatedStreamsEndingAtTheLastByteUnpack) {
    const std::vector<std::string> contents = {std::string(100, 'a'), "hello", std::string(1, 'x'),
                                               "\x7f" "c8\xda]\xc1\x1a\x94\xa4" "d"};
    std::vector<ZipEntry> entries;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        entries.push_back({"f" + std::to_string(i), contents[i], ZipMethod::Deflated});
    }
    Status result = unpack(entries);
    ASSERT_TRUE(result.ok()) << result.error();
    for (std::size_t i = 0; i < contents.size(); ++i) {
        EXPECT_EQ(test::readFile(out / ("f" + std::to_string(i))), contents[i]) << i;
    }
}

TEST_F(ZipUnpack, NamesThatLeaveTheFolderAreRefusedAndNothingEscapes) {
    const std::vector<std::string> refused = {
        "../x", "a/../../x", "C:x", "C:/x", "/x", "\\x", "//server/share/x", "a:b",
        "..\\x", "a\\..\\..\\x", "\\\\server\\share\\x", "..", std::string("x\0y", 3), "",
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        fs::remove_all(out);
        Status result = unpack({{"first.txt", "kept"}, {name, "escaped"}, {"never.txt", "not reached"}});
        EXPECT_EQ(result.error(), "a name in the zip points outside it: " + name);
        // What came before stays; nothing of the refused entry or after it is written.
        EXPECT_EQ(listing(), std::vector<std::string>{"first.txt"});
        EXPECT_FALSE(fs::exists(scratch / "x"));
    }
}

TEST_F(ZipUnpack, NamesThatStayInsideAreNormalised) {
    Status result = unpack({{"a/../x", "one"}, {"b\\c.txt", "two"}, {"./d//e.txt", "three"}, {"f\\", ""}});
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(listing(), (std::vector<std::string>{"b/", "b/c.txt", "d/", "d/e.txt", "f/", "x"}));
    EXPECT_EQ(test::readFile(out / "x"), "one");
    EXPECT_EQ(test::readFile(out / "b/c.txt"), "two");
}

TEST_F(ZipUnpack, EndRecordSearch) {
    // With the longest comment the end record starts 65557 bytes from the end; junk after the
    // comment pushes it back to the edge of the search and past it.
    const std::string longest = test::zipBytes({{"a.txt", "found"}}, std::string(65535, 'c'));
    struct Case {
        const char* what;
        std::string bytes;
        bool unpacks;
    };
    const std::vector<Case> cases = {
        {"21 bytes", std::string(21, '\0'), false},
        {"no end record", std::string(100000, 'z'), false},
        {"end record behind a comment of 65535 bytes", longest, true},
        {"end record 65558 bytes from the end", longest + "!", true},
        {"end record 65559 bytes from the end", longest + "!!", false},
        {"end record as the whole file", test::zipBytes({}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(out);
        Status result = unpackBytes(c.bytes);
        if (c.unpacks) {
            EXPECT_TRUE(result.ok()) << result.error();
            EXPECT_EQ(test::readFile(out / "a.txt"), c.bytes.size() > 22 ? "found" : "");
        } else {
            EXPECT_EQ(result.error(), "not a zip");
        }
    }
}

TEST_F(ZipUnpack, TheEndRecordNearestTheEndWins) {
    // A comment that holds a second, empty end record: the archive's own entry must be ignored.
    std::string emptyEnd = test::zipBytes({});
    Status result = unpack({{"a.txt", "in the first directory"}}, "note" + emptyEnd);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(fs::is_directory(out));
    EXPECT_TRUE(listing().empty());
}

TEST_F(ZipUnpack, AnArchiveWithoutEntriesMakesTheFolder) {
    Status result = unpack({});
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(fs::is_directory(out));
}

TEST_F(ZipUnpack, StoredEntryIsWrittenWithItsCompressedSize) {
    ZipEntry entry{"s.txt", "abcdef"};
    entry.compressedSize = 3;
    Status result = unpack({entry});
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(test::readFile(out / "s.txt"), "abc");
}

TEST_F(ZipUnpack, BrokenEntriesEndWithTheirMessageAndKeepWhatCameBefore) {
    auto withMethod = [](std::uint16_t method) {
        ZipEntry entry{"packed.bin", "data"};
        entry.methodField = method;
        return entry;
    };
    auto deflatedWithSize = [](std::uint32_t size) {
        ZipEntry entry{"packed.bin", sampleBytes(2000), ZipMethod::Deflated};
        entry.uncompressedSize = size;
        return entry;
    };
    // Past what is inflated in memory: inflated straight into its file, which must not stay behind.
    auto largeWithSize = [](std::uint32_t size) {
        ZipEntry entry{"packed.bin", sampleBytes(6 << 20), ZipMethod::Deflated};
        entry.uncompressedSize = size;
        return entry;
    };
    ZipEntry garbage{"packed.bin", "data", ZipMethod::Deflated};
    garbage.payload = std::string("\xff\xff\xff\xff\xff\xff", 6);
    struct Case {
        const char* what;
        ZipEntry entry;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"bzip2", withMethod(12), "the zip packs packed.bin a way this can't read"},
        {"LZMA", withMethod(14), "the zip packs packed.bin a way this can't read"},
        {"inflates to more", deflatedWithSize(1999), "couldn't unpack packed.bin"},
        {"inflates to fewer", deflatedWithSize(2001), "couldn't unpack packed.bin"},
        {"declares a size deflate can't reach", deflatedWithSize(0x7FFFFFFF), "couldn't unpack packed.bin"},
        {"declares a size past what one inflate takes", deflatedWithSize(0xFFFFFFF0), "couldn't unpack packed.bin"},
        {"isn't deflate data", garbage, "couldn't unpack packed.bin"},
        {"large entry inflates to more", largeWithSize((6 << 20) - 1), "couldn't unpack packed.bin"},
        {"large entry inflates to fewer", largeWithSize((6 << 20) + 1), "couldn't unpack packed.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(out);
        Status result = unpack({{"first.txt", "kept", ZipMethod::Deflated}, c.entry});
        EXPECT_EQ(result.error(), c.message);
        EXPECT_EQ(listing(), std::vector<std::string>{"first.txt"});
        EXPECT_EQ(test::readFile(out / "first.txt"), "kept");
    }
}

// Writes a 32-bit little-endian value into an archive's bytes.
void patch32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST_F(ZipUnpack, BrokenDirectoryAndHeaders) {
    const std::vector<ZipEntry> entries = {{"first.txt", "kept"}, {"second.txt", "0123456789"}};
    const std::string good = test::zipBytes(entries);
    const std::size_t end = good.size() - 22;
    const std::size_t directory = good[end + 16] & 0xFF;  // small archive: offset fits in one byte
    const std::size_t secondRecord = directory + 46 + 9;
    const std::size_t secondLocal = 30 + 9 + 4;
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
        std::vector<std::string> written;
    };
    std::vector<Case> cases;
    {
        std::string bytes = good;
        patch32(bytes, end + 16, static_cast<std::uint32_t>(good.size()));
        cases.push_back({"directory offset past the end", bytes, "the zip's directory is broken", {}});
    }
    {
        std::string bytes = good;
        bytes[end + 10] = 3;  // one entry more than there are records
        cases.push_back({"fewer records than entries", bytes, "the zip's directory is broken",
                         {"first.txt", "second.txt"}});
    }
    {
        std::string bytes = good;
        patch32(bytes, secondRecord, 0x12345678);
        cases.push_back({"record without its signature", bytes, "the zip's directory is broken", {"first.txt"}});
    }
    {
        std::string bytes = good;
        bytes[secondRecord + 28] = 100;  // the name would run into the end record and past it
        cases.push_back({"name past the end", bytes, "the zip's directory is broken", {"first.txt"}});
    }
    {
        std::string bytes = good;
        patch32(bytes, secondLocal, 0);
        cases.push_back({"local header without its signature", bytes, "the zip is broken at second.txt",
                         {"first.txt"}});
    }
    {
        std::string bytes = good;
        patch32(bytes, secondRecord + 42, static_cast<std::uint32_t>(good.size() - 10));
        cases.push_back({"local header past the end", bytes, "the zip is broken at second.txt", {"first.txt"}});
    }
    {
        std::string bytes = good;
        patch32(bytes, secondRecord + 20, static_cast<std::uint32_t>(good.size()));
        cases.push_back({"data past the end", bytes, "the zip is cut short at second.txt", {"first.txt"}});
    }
    {
        std::string bytes = good;
        patch32(bytes, secondRecord + 20, 0xFFFFFFFF);  // a zip64 marker taken as it stands
        cases.push_back({"zip64 size", bytes, "the zip is cut short at second.txt", {"first.txt"}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(out);
        Status result = unpackBytes(c.bytes);
        EXPECT_EQ(result.error(), c.message);
        EXPECT_EQ(listing(), c.written);
    }
}

TEST_F(ZipUnpack, ArchiveAndTargetFailures) {
    Status missing = unzipTo(scratch / "absent.zip", out);
    EXPECT_EQ(missing.error(), "can't open " + (scratch / "absent.zip").string());
    EXPECT_FALSE(fs::exists(out));

    // A folder standing where a file goes, for a small entry and for one inflated into its file.
    for (const ZipEntry& entry : {ZipEntry{"taken.txt", "data"}, ZipEntry{"taken.txt", sampleBytes(5 << 20),
                                                                          ZipMethod::Deflated}}) {
        fs::remove_all(out);
        fs::create_directories(out / "taken.txt" / "inside");
        Status blocked = unpack({entry});
        EXPECT_EQ(blocked.error(), "can't write " + (out / "taken.txt").string());
        EXPECT_EQ(listing(), (std::vector<std::string>{"taken.txt/", "taken.txt/inside/"}));
    }
}

TEST_F(ZipUnpack, LargeEntriesAreInflatedIntoTheirFiles) {
    const std::string first = sampleBytes(5 << 20, 3);
    const std::string second = sampleBytes((9 << 20) + 5, 4);
    Status result = unpack({{"game/run", first, ZipMethod::Deflated, 0755},
                            {"game/data/level.pak", second, ZipMethod::Deflated},
                            {"game/after.txt", "small again", ZipMethod::Deflated}});
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(listing(), (std::vector<std::string>{"game/", "game/after.txt", "game/data/", "game/data/level.pak",
                                                   "game/run"}));
    EXPECT_EQ(test::readFile(out / "game/run"), first);
    EXPECT_EQ(test::readFile(out / "game/data/level.pak"), second);
    EXPECT_EQ(test::readFile(out / "game/after.txt"), "small again");
    struct stat info {};
    ASSERT_EQ(stat((out / "game/run").c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IXUSR, 0u);
}

// A file that can't get its room (here a file-size limit; a full disk fails the same way) is a
// message, never a fault while writing through the mapped file.
TEST_F(ZipUnpack, AnEntryThatCantGetItsRoomIsAMessage) {
    test::writeZip(archive, {{"first.txt", "kept"}, {"huge.pak", sampleBytes(8 << 20), ZipMethod::Deflated}});
    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = 4 << 20;
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    Status result = unzipTo(archive, out);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result.error(), "can't write " + (out / "huge.pak").string());
    EXPECT_EQ(listing(), std::vector<std::string>{"first.txt"});
}

// Two names for one compressed stream unpack far more than the archive holds; such an archive is
// refused before anything is written.
TEST_F(ZipUnpack, EntriesThatShareBytesAreRefusedBeforeAnythingIsWritten) {
    const std::vector<ZipEntry> pair = {{"a.txt", "first"}, {"b.txt", "second"}};
    const std::string good = test::zipBytes(pair);
    const std::size_t directory = good[good.size() - 22 + 16] & 0xFF;  // small archive: one byte
    const std::size_t secondRecord = directory + 46 + 5;
    // The second entry's local header and data, hidden inside the first entry's data.
    const std::string hiddenPart = test::zipBytes({{"b.txt", "second"}}).substr(0, 30 + 5 + 6);
    const std::vector<ZipEntry> hiding = {{"a.txt", "xx" + hiddenPart}, {"b.txt", "second"}};
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    {
        std::string bytes = good;
        patch32(bytes, secondRecord + 42, 0);
        cases.push_back({"two records, one local header", bytes});
    }
    {
        std::string bytes = test::zipBytes(hiding);
        const std::size_t hidingDirectory = bytes[bytes.size() - 22 + 16] & 0xFF;
        patch32(bytes, hidingDirectory + 46 + 5 + 42, 30 + 5 + 2);
        cases.push_back({"a header inside another entry's data", bytes});
    }
    {
        std::string bytes = good;
        patch32(bytes, directory + 20, static_cast<std::uint32_t>(directory + 10 - (30 + 5)));
        cases.push_back({"data running into the directory", bytes});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(out);
        Status result = unpackBytes(c.bytes);
        EXPECT_EQ(result.error(), "the zip's directory is broken");
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(ZipUnpack, ArchivesMadeByZipUnpack) {
    // Files, a folder, and an entry streamed from standard input (sizes in a data descriptor after
    // its data, between it and the next entry).
    const fs::path source = scratch / "source";
    test::writeFile(source / "game/run.txt", sampleBytes(70000));
    test::writeFile(source / "game/empty.txt", "");
    test::writeFile(source / "readme.txt", "read me");
    const std::string script = "cd '" + source.string() + "' && zip -q -r '" + archive.string() +
                               "' game readme.txt && printf streamed | zip -q '" + archive.string() + "' -";
    const test::ToolRun made = test::runTool({"sh", "-c", script}, scratch / "zip.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    Status result = unzipTo(archive, out);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(listing(), (std::vector<std::string>{"-", "game/", "game/empty.txt", "game/run.txt", "readme.txt"}));
    EXPECT_EQ(test::readFile(out / "game/run.txt"), sampleBytes(70000));
    EXPECT_EQ(test::readFile(out / "-"), "streamed");
}

// The inflater reads a few bytes past a stream's end; for data that runs to the archive's last
// byte, and an archive that fills its last page exactly, those bytes lie past the file.
TEST_F(ZipUnpack, DataRunningToTheLastByteOfAPageSizedArchive) {
    const std::string content = "the last entry, packed to the very end";
    const std::string packed = test::deflateRaw(content);
    // Taken apart and laid out again: central record, end record, then the local header (padded
    // with an extra field to fill two pages) and the data, which closes the file.
    const std::string made = test::zipBytes({{"z.txt", content, ZipMethod::Deflated}});
    const std::size_t localSize = 30 + 5;
    const std::size_t recordSize = 46 + 5;
    std::string record = made.substr(localSize + packed.size(), recordSize);
    std::string end = made.substr(localSize + packed.size() + recordSize, 22);
    std::string local = made.substr(0, localSize);
    patch32(record, 42, static_cast<std::uint32_t>(recordSize + 22));
    patch32(end, 16, 0);
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t extra = 2 * page - (recordSize + 22 + localSize + packed.size());
    local[28] = static_cast<char>(extra & 0xFF);
    local[29] = static_cast<char>(extra >> 8);
    const std::string bytes = record + end + local + std::string(extra, '\0') + packed;
    ASSERT_EQ(bytes.size(), 2 * page);
    Status result = unpackBytes(bytes);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(test::readFile(out / "z.txt"), content);
}

// Another program cutting the archive shorter while it is unpacked: the entry whose bytes went
// ends the unpack with its message instead of a SIGBUS, and what came before it stays.
TEST_F(ZipUnpack, AnArchiveCutShortWhileUnpackingEndsWithTheEntrysMessage) {
    struct Case {
        const char* what;
        ZipEntry entry;
        double kept;  // the part of the entry's data left in the archive
        std::vector<std::string> written;
    };
    const std::vector<Case> cases = {
        // Written as far as its bytes were there, as a failed write leaves a stored file.
        {"stored, cut half-way", {"cut.bin", sampleBytes(1 << 20)}, 0.5, {"cut.bin", "first.txt"}},
        {"stored within one page, cut inside it", {"cut.bin", "a few bytes that end up as zeros"}, 0.1,
         {"cut.bin", "first.txt"}},
        {"deflated in memory, cut half-way", {"cut.bin", sampleBytes(1 << 20), ZipMethod::Deflated}, 0.5,
         {"first.txt"}},
        {"deflated in memory, all its data gone", {"cut.bin", sampleBytes(1 << 20), ZipMethod::Deflated}, 0,
         {"first.txt"}},
        {"deflated into its file, cut half-way", {"cut.bin", sampleBytes(6 << 20), ZipMethod::Deflated}, 0.5,
         {"first.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(out);
        const std::string bytes = test::zipBytes({{"first.txt", "kept", ZipMethod::Deflated}, c.entry,
                                                  {"after.txt", "never reached"}});
        test::writeFile(archive, bytes);
        // The writer lays each local header (30 bytes, the name, no extra field) right before its data.
        const std::size_t dataStart = bytes.find(c.entry.name) + c.entry.name.size();
        const std::size_t dataEnd = bytes.find("after.txt") - 30;
        const auto cut = static_cast<off_t>(dataStart + static_cast<std::size_t>(c.kept * (dataEnd - dataStart)));
        setBeforeEntryDataHook([&](std::string_view name) {
            if (name == c.entry.name) {
                ASSERT_EQ(::truncate(archive.c_str(), cut), 0);
            }
        });
        Status result = unzipTo(archive, out);
        setBeforeEntryDataHook({});
        EXPECT_EQ(result.error(), "couldn't unpack cut.bin");
        EXPECT_EQ(listing(), c.written);  // no temporary file of a large entry either
        EXPECT_EQ(test::readFile(out / "first.txt"), "kept");
    }
}

// The unpacker catches SIGBUS for its own archive only: any other stays the fault it was.
TEST(ZipUnpackFaults, AFaultOutsideTheArchiveStillEndsTheProgram) {
    test::ScratchFolder scratch;
    test::writeZip(scratch / "game.zip", {{"a.txt", "a"}});
    test::writeFile(scratch / "other", std::string(8192, 'x'));
    EXPECT_DEATH(
        {
            (void)unzipTo(scratch / "game.zip", scratch / "out");  // the handler is in place from here on
            const int fd = ::open((scratch / "other").c_str(), O_RDWR);
            const void* mapped = mmap(nullptr, 8192, PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapped == MAP_FAILED || ::ftruncate(fd, 0) != 0) std::_Exit(0);
            std::fprintf(stderr, "read %d\n", static_cast<const volatile char*>(mapped)[4096]);
            std::_Exit(0);
        },
        "");
}

TEST_F(ZipUnpack, LongNamesAreCutInMessages) {
    // 60,000 bytes of two-byte characters behind "../", so a plain byte cut would split one.
    std::string name = "../";
    while (name.size() < 60000) name += "\xc3\xa9";
    Status result = unpack({{name, "x"}});
    const std::string prefix = "a name in the zip points outside it: ";
    ASSERT_TRUE(result.error().starts_with(prefix + "../\xc3\xa9")) << result.error().substr(0, 80);
    EXPECT_LE(result.error().size(), prefix.size() + 200);
    EXPECT_TRUE(result.error().ends_with("..."));
    EXPECT_TRUE(isValidUtf8(result.error()));
}

TEST_F(ZipUnpack, EntriesMadeOnUnixKeepOnlyTheirExecuteBits) {
    ZipEntry program{"game/run", "#!/bin/sh\n", ZipMethod::Deflated, 0755};
    ZipEntry setuid{"game/setuid", "x", ZipMethod::Stored, 04755};
    ZipEntry plain{"game/data.txt", "x", ZipMethod::Stored, 0644};
    ZipEntry fromDos{"game/dos.exe", "x"};
    fromDos.unixMode = 0;
    ZipEntry link{"game/link", "run", ZipMethod::Stored, 0120777};
    Status result = unpack({program, setuid, plain, fromDos, link});
    ASSERT_TRUE(result.ok()) << result.error();

    auto modeOf = [&](const char* name) {
        struct stat info {};
        EXPECT_EQ(stat((out / name).c_str(), &info), 0) << name;
        return info.st_mode & 07777;
    };
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(modeOf("game/run"), 0777 & ~mask);
    EXPECT_EQ(modeOf("game/setuid"), 0777 & ~mask);
    EXPECT_EQ(modeOf("game/data.txt"), 0666 & ~mask);
    EXPECT_EQ(modeOf("game/dos.exe"), 0666 & ~mask);
    EXPECT_EQ(modeOf("game/link"), 0666 & ~mask);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out / "game/link")));
}

}  // namespace
}  // namespace bw::platform
