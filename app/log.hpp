// The launcher's log file and the other file the background check writes into the data folder;
// both stop for good once an uninstall has cleaned the data folder.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace bw::launcher {

// Points the log at `file` (set once at start-up) and opens the data folder for writing again.
// Makes the file's folder; a log over 512 KiB is first renamed to "launcher.old.log".
void openLog(const std::filesystem::path& file);

// "<local time as %Y-%m-%d %H:%M:%S>  <text>", without the line feed.
std::string formatLogLine(std::time_t when, std::string_view text);

// No more log lines and no more data files from any thread: the uninstall has cleaned the data
// folder and nothing may put files back into it.
void sealDataFolder();

// Writes the bytes to the file (created or truncated; only ever a regular file, and never waiting
// to open it) unless the data folder is sealed; answers whether they were all written.
bool writeDataFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace bw::launcher
