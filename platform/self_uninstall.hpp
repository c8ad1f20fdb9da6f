// Undoing the self-install: the launcher's own files in the data folder, its entries and its
// install folder. Games and their folders are never touched here.
#pragma once

#include "platform/result.hpp"

namespace bw::platform {

// Deletes whatever it can and always reports success. `keepReceipts` keeps the "receipts" folder
// (set while games stay installed). The install folder goes at once, even when the running program
// is the installed copy: the system lets a running program's file and folder be deleted.
Status selfUninstall(bool keepReceipts);

}  // namespace bw::platform
