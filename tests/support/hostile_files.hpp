// What can lie where the launcher expects one of its documents, and a way to see that a reader
// facing it answers at once: a named pipe that no one writes to, a link to an endless device, and
// a sound document padded far past what a reader takes.
//
//   for (const bw::test::Hostile& kind : bw::test::kHostileKinds) {
//       bw::test::plantHostile(file, kind, validText, limit);
//       auto answer = bw::test::answerPromptly<Settings>([&] { return loadSettings(file); }, file);
//   }
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace bw::test {

enum class Hostile { NamedPipe, EndlessDevice, Oversized };

inline constexpr Hostile kHostileKinds[] = {Hostile::NamedPipe, Hostile::EndlessDevice, Hostile::Oversized};

const char* hostileName(Hostile kind);

// Replaces whatever is at `file` by the hostile thing. An oversized file is `document` after
// more than `limit` bytes of blanks, so a reader that ignored the limit would take it.
void plantHostile(const std::filesystem::path& file, Hostile kind, std::string_view document, std::uint64_t limit);

// Runs `read` on another thread and waits generously for its answer; none when it didn't come.
// A reader or writer stuck opening a named pipe at `file` is let go, so a failure ends.
template <class T>
std::optional<T> answerPromptly(std::function<T()> read, const std::filesystem::path& file);

bool waitPromptly(std::function<void()> read, const std::filesystem::path& file);

template <class T>
std::optional<T> answerPromptly(std::function<T()> read, const std::filesystem::path& file) {
    std::optional<T> answer;
    if (!waitPromptly([&] { answer.emplace(read()); }, file)) return std::nullopt;
    return answer;
}

}  // namespace bw::test
