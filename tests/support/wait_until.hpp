// Waiting in tests for something another thread or process does: the condition is looked at
// until it holds, within a limit meant to be reached only when the awaited thing never comes. A
// loaded machine makes everything slow, so no test measures how long it waited, and none sleeps
// in the hope that something has happened meanwhile.
#pragma once

#include <chrono>
#include <thread>

namespace bw::test {

// How long a test waits for what should come; only a fault (a hang, a lost answer) reaches it.
inline constexpr std::chrono::seconds kPatience{60};
// The same in milliseconds, as poll() takes it.
inline constexpr int kPatienceMs = static_cast<int>(std::chrono::milliseconds(kPatience).count());

// Calls `done` until it answers true (true), or the limit has passed without that (false).
// `done` is asked once more after the limit, so a slow machine that answers late still passes.
template <class Condition>
bool waitUntil(Condition&& done, std::chrono::milliseconds limit = kPatience) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const bool late = std::chrono::steady_clock::now() > end;
        if (done()) return true;
        if (late) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace bw::test
