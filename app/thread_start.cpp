// The one place the launcher's own threads are started.
#include "app/thread_start.hpp"

#include <utility>

namespace bw::launcher {

namespace {
ThreadStarter& starter() {
    static ThreadStarter s;
    return s;
}
}  // namespace

std::thread startThread(std::function<void()> body) {
    if (starter()) return starter()(std::move(body));
    return std::thread(std::move(body));
}

void setThreadStarter(ThreadStarter s) { starter() = std::move(s); }

}  // namespace bw::launcher
