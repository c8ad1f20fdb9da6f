// Finishing the launcher's uninstall.
#include "app/self_removal.hpp"

#include <SDL.h>

#include "app/app.hpp"
#include "app/log.hpp"
#include "platform/self_uninstall.hpp"

namespace bw::launcher {

namespace {
constexpr std::uint64_t kFarewellMs = 1500;
}

void finishSelfUninstall(App& app, bool keepReceipts) {
    // The check may be waiting on the site; it is joined at shutdown, and the seal keeps its
    // late cache and log lines out of the folder that is about to be cleaned.
    if (app.checkStop) *app.checkStop = true;
    sealDataFolder();
    (void)platform::selfUninstall(keepReceipts);
    app.uninstalled = true;
    app.quitAt = SDL_GetTicks64() + kFarewellMs;
}

}  // namespace bw::launcher
