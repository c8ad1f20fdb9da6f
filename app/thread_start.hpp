// Starting the check and job threads through one replaceable function, so the path where the
// system refuses a thread can be tested.
#pragma once

#include <functional>
#include <thread>

namespace bw::launcher {

using ThreadStarter = std::function<std::thread(std::function<void()> body)>;

// Throws std::system_error when no thread can be had.
std::thread startThread(std::function<void()> body);

// Replaces how threads start (tests); an empty function goes back to std::thread.
void setThreadStarter(ThreadStarter starter);

}  // namespace bw::launcher
