// The post queue's two locked operations.
#include "app/posts.hpp"

#include <utility>

namespace bw::launcher {

void Posts::post(Post closure) {
    std::lock_guard guard(lock_);
    queue_.push_back(std::move(closure));
}

std::deque<Post> Posts::takeAll() {
    std::deque<Post> taken;
    std::lock_guard guard(lock_);
    taken.swap(queue_);
    return taken;
}

}  // namespace bw::launcher
