// The end of the launcher's uninstall: its own files go, and nothing may write into the cleaned
// data folder afterwards.
#pragma once

namespace bw::launcher {

struct App;

// Asks a running check to stop, closes the log and the cache for good, runs the self-uninstall
// (keeping the receipts when games stay) and lets the loop end 1.5 s later. UI thread.
void finishSelfUninstall(App& app, bool keepReceipts);

}  // namespace bw::launcher
