// The SIGBUS handler behind the watched ranges: a fault inside one of the thread's ranges maps
// zero pages over the rest of it and lets the read go on; any other fault is passed on.
#include "platform/zip/mapped_file_faults.hpp"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <mutex>

namespace bw::platform {

namespace {

static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the handler writes it");

// Only this thread's own reads can fault in its ranges, so the handler needs no lock to walk them.
thread_local MappedRangeWatch* threadWatches = nullptr;

struct sigaction previousAction {};
std::uintptr_t pageMask = 0;

void passOn(int number, siginfo_t* info, void* context) {
    if ((previousAction.sa_flags & SA_SIGINFO) != 0 && previousAction.sa_sigaction != nullptr) {
        previousAction.sa_sigaction(number, info, context);
        return;
    }
    if ((previousAction.sa_flags & SA_SIGINFO) == 0 && previousAction.sa_handler != SIG_DFL &&
        previousAction.sa_handler != SIG_IGN) {
        previousAction.sa_handler(number);
        return;
    }
    // No handler of its own before: with the default back, the fault happens again on return and
    // ends the program as it always would have.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGBUS, &fallback, nullptr);
    // A bus error sent by another process is not raised again on return, as a fault is: deliver it
    // now, so it ends the program as it would have.
    if (info->si_code <= 0) raise(number);
}

void onBusError(int number, siginfo_t* info, void* context) {
    // Only a fault carries the address it hit; a signal sent by a process carries none.
    if (info->si_code <= 0) {
        passOn(number, info, context);
        return;
    }
    const auto* address = static_cast<const unsigned char*>(info->si_addr);
    for (MappedRangeWatch* watch = threadWatches; watch != nullptr; watch = watch->outer) {
        if (address < watch->begin || address >= watch->end) continue;
        auto* page = reinterpret_cast<unsigned char*>(reinterpret_cast<std::uintptr_t>(address) & pageMask);
        if (page < watch->begin) break;
        // The file is shorter than the page: everything from here on is past its end.
        void* zeros = mmap(page, static_cast<std::size_t>(watch->end - page), PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros == MAP_FAILED) break;
        const auto offset = static_cast<std::uint64_t>(page - watch->begin);
        if (offset < watch->zeroedFrom.load(std::memory_order_relaxed))
            watch->zeroedFrom.store(offset, std::memory_order_relaxed);
        return;
    }
    passOn(number, info, context);
}

void installHandler() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        pageMask = ~(static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)) - 1);
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &previousAction);
    });
}

}  // namespace

void watchMappedRange(MappedRangeWatch& watch) {
    installHandler();
    watch.outer = threadWatches;
    threadWatches = &watch;
}

void unwatchMappedRange(MappedRangeWatch& watch) {
    for (MappedRangeWatch** link = &threadWatches; *link != nullptr; link = &(*link)->outer) {
        if (*link == &watch) {
            *link = watch.outer;
            break;
        }
    }
    watch.outer = nullptr;
}

}  // namespace bw::platform
