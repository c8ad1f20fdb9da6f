// The queue through which other threads hand work to the UI thread: closures that take the App,
// run once per frame in the order they were posted.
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
    void post(Post closure);
    // Everything posted so far, oldest first; the queue is left empty.
    std::deque<Post> takeAll();

private:
    std::mutex lock_;
    std::deque<Post> queue_;
};

}  // namespace bw::launcher
