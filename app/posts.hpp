// The queue through which other threads hand work to the UI thread: closures that take the App,
// run once per frame in the order they were posted; each post also wakes a UI thread that waits
// for events.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace bw::launcher {

struct App;

using Post = std::function<void(App&)>;

// Shared by the UI thread and every thread that reports back, so a late post never meets a
// destroyed queue. The lock is held only to append one closure or to take the whole queue.
class Posts {
public:
    using WakeUp = void (*)();

    void post(Post closure);
    // Everything posted so far, oldest first; the queue is left empty.
    std::deque<Post> takeAll();
    // Called after every post, on the posting thread; null for none. Once this returns, the
    // previous function is neither running nor called again, so whatever it wakes may go.
    void setWakeUp(WakeUp wake);

private:
    std::mutex lock_;
    std::deque<Post> queue_;
    std::mutex wakeLock_;  // held while the wake-up runs, never with lock_
    WakeUp wake_ = nullptr;
};

}  // namespace bw::launcher
