// The post queue's locked operations and the wake-up after each post.
#include "app/posts.hpp"

#include <utility>

namespace bw::launcher {

void Posts::post(Post closure) {
    {
        std::lock_guard guard(lock_);
        queue_.push_back(std::move(closure));
    }
    std::lock_guard guard(wakeLock_);
    if (wake_) wake_();
}

void Posts::setWakeUp(WakeUp wake) {
    std::lock_guard guard(wakeLock_);
    wake_ = wake;
}

std::deque<Post> Posts::takeAll() {
    std::deque<Post> taken;
    std::lock_guard guard(lock_);
    taken.swap(queue_);
    return taken;
}

}  // namespace bw::launcher
