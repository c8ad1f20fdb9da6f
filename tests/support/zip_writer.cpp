// The test zip writer: packs entries with zlib's deflate and lays out the records by hand.
#include "tests/support/zip_writer.hpp"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace bw::test {
namespace {

// Builds a zip archive in memory, each number appended low byte first. zipBytes goes over the
// entries once and grows two strings side by side: local headers with their data in the archive,
// matching central records in the directory, which is appended after the last entry's data. An
// entry's overrides replace single fields or the payload, while the CRC still comes from its plain
// data. writeZip puts the finished bytes into a file.
void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

constexpr std::uint32_t unixRegularFile = 0100000;
constexpr std::uint32_t unixTypeMask = 0170000;

}  // namespace

std::string deflateRaw(std::string_view data) {
    z_stream stream{};
    // Negative window bits: raw deflate, as zip entries carry it.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib didn't start");
    }
    // deflateBound gives the worst-case size for this stream's settings, so a single deflate call
    // with Z_FINISH can complete; any result but Z_STREAM_END is a failure.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("zlib couldn't deflate");
    return out;
}

std::string zipBytes(const std::vector<ZipEntry>& entries, std::string_view comment) {
    std::string archive;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        // A payload wins over the method and is never compressed here: with Deflated it must
        // already be deflate data, or the entry is broken.
        std::string packed = entry.payload ? *entry.payload
                             : entry.method == ZipMethod::Deflated ? deflateRaw(entry.data)
                                                                   : entry.data;
        std::uint16_t method = entry.methodField.value_or(static_cast<std::uint16_t>(entry.method));
        auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size())));
        // Size overrides go into the local header as well as the central record.
        std::uint32_t compressed = entry.compressedSize.value_or(static_cast<std::uint32_t>(packed.size()));
        std::uint32_t uncompressed = entry.uncompressedSize.value_or(static_cast<std::uint32_t>(entry.data.size()));
        std::uint32_t mode = entry.unixMode;
        // 0755 becomes 0100755; a mode with a type, such as 0120777, is kept, and 0 stays 0 to
        // mean no Unix mode.
        if (mode != 0 && (mode & unixTypeMask) == 0) mode |= unixRegularFile;
        // Taken before the local header is appended, since the central record must point at its
        // signature. After a first entry with a 1-byte name and 1 stored byte, the next offset is
        // 30 + 1 + 1 = 32.
        auto localOffset = static_cast<std::uint32_t>(archive.size());
        auto nameLength = static_cast<std::uint32_t>(entry.name.size());

        put32(archive, 0x04034b50);
        put16(archive, 20);  // version needed
        put16(archive, 0);   // flags
        put16(archive, method);
        put16(archive, 0);  // time
        put16(archive, 0x21);  // date: 1980-01-01
        put32(archive, crc);
        put32(archive, compressed);
        put32(archive, uncompressed);
        put16(archive, nameLength);
        put16(archive, 0);  // extra
        archive += entry.name;
        archive += packed;

        put32(directory, 0x02014b50);
        put16(directory, mode != 0 ? (3u << 8) | 20 : 20);  // made by: Unix or MS-DOS
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, method);
        put16(directory, 0);
        put16(directory, 0x21);
        put32(directory, crc);
        put32(directory, compressed);
        put32(directory, uncompressed);
        put16(directory, nameLength);
        put16(directory, 0);  // extra
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        // The Unix mode sits in the upper 16 bits: 0100755 is 0x81ED, written as 0x81ED0000.
        put32(directory, mode << 16);
        put32(directory, localOffset);
        directory += entry.name;
    }
    // Must be read before the directory is appended, or the end record would point past it.
    auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, static_cast<std::uint32_t>(entries.size()));
    put16(archive, static_cast<std::uint32_t>(entries.size()));
    put32(archive, static_cast<std::uint32_t>(directory.size()));
    put32(archive, directoryOffset);
    // The length field has 16 bits, so a comment over 65535 bytes would be recorded with a wrapped
    // length.
    put16(archive, static_cast<std::uint32_t>(comment.size()));
    archive += comment;
    return archive;
}

void writeZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries, std::string_view comment) {
    std::string bytes = zipBytes(entries, comment);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out a failed open or write while it can still be thrown; the stream's
    // destructor would swallow it.
    if (!out.flush()) throw std::runtime_error("can't write " + path.string());
}

}  // namespace bw::test
