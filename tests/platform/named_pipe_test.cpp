// Readers of the launcher's files facing a named pipe where a file should be: they refuse it at once
// instead of waiting for a writer that may never come (a job thread stuck there can't be joined).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

#include "platform/sha256/sha256.hpp"
#include "platform/zip/zip_unpack.hpp"
#include "tests/platform/scratch_folder.hpp"

namespace bw::platform {
namespace {

namespace fs = std::filesystem;

TEST(NamedPipe, FileReadersRefuseItWithoutWaitingForAWriter) {
    test::ScratchFolder scratch;
    const fs::path pipe = scratch / "game.zip.part";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    struct Case {
        const char* reader;
        std::function<std::string()> read;
        std::string expected;
    };
    const Case cases[] = {
        {"sha256File", [&] { return sha256File(pipe); }, ""},
        {"unzipTo", [&] { return unzipTo(pipe, scratch / "out").error(); }, "can't open " + pipe.string()},
    };
    for (const Case& c : cases) {
        std::future<std::string> answer = std::async(std::launch::async, c.read);
        const bool answered = answer.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        // A reader stuck in its open is let go by a writer, so that a failure ends instead of hanging.
        if (!answered) ::close(::open(pipe.c_str(), O_WRONLY));
        EXPECT_TRUE(answered) << c.reader << " waited for a writer";
        EXPECT_EQ(answer.get(), c.expected) << c.reader;
    }
}

}  // namespace
}  // namespace bw::platform
